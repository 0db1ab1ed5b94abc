export interface ClassGroupTables {
  cacheSize: number;
  classGroups: Record<string, string>;
  conflictingClassGroups: Record<string, string[]>;
  conflictingClassGroupModifiers: Record<string, string[]>;
  postfixLookupClassGroups: string[];
  orderSensitiveModifiers: string[];
}
export declare function contentGlobs(): string[];
export declare function contentFiles(): string[];
export declare function scanClassTokens(texts?: Iterable<string>): string[];
export declare function classGroupTables(tokens: Iterable<string>): ClassGroupTables;
export declare function renderModule(tables: ClassGroupTables): string;
export declare function generate(options?: { check?: boolean; tokens?: string[] }): boolean;

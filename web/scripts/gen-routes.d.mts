export declare function collectRoutes(dir?: string, segments?: string[]): Set<string>;
export declare function renderModule(routes: Set<string>): string;
export declare function generate(options?: { check?: boolean }): boolean;
export declare const MENU_ROUTES: string[];

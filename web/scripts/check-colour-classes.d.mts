export declare function undrawnColourClasses(tokens: Iterable<string>, config: object): string[];
export declare function webConfig(): object;
export declare function drawingFiles(): string[];
export declare function undrawnInSource(config?: object): { name: string; files: string[] }[];

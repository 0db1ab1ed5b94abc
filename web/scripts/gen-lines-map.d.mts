export declare const TRADE_EN: Record<string, string>;
export declare const ARCHETYPE_FOLDERS: Record<string, string>;
export declare function renderMap(): string;

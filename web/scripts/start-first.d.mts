export declare function startDecisionFirst(html: string): string | null;

export interface AiAnomaly { severity: string; title: string; detail: string }

export interface AiForecast {
  basedOnDays: number; sales: { date: string; amount: string }[]; trendPerDay: number;
  cash: { opening: string; avgDaily: string; firstNegative: string | null; minBalance: string; series: { date: string; balance: string; events: string[] }[] };
  stockouts: { id: string; name: string; stock: string | number; days: number }[];
}

export interface AiInfo { provider: string; enabled: boolean; digest: { enabled: boolean; hour: number; mobiles: string[] } }

export interface Column { key: string; label: string; type: string }

export type AiOutput =
  | { table: { columns: Column[]; rows: Record<string, unknown>[] } }
  | { chart: { label: string; points: { x: unknown; y: unknown }[] } };

export interface AiAnswer { answer: string; outputs: AiOutput[] }

export interface AiDraft {
  kind: "expense" | "receipt" | "payment" | null; amount: string | null; method: "cash" | "card" | "transfer" | null;
  categoryKey: string | null; summary: string | null; missing: string[]; candidates: { id: string; displayName: string }[];
}

export interface AiAnomaly { severity: string; title: string; detail: string }

export interface AiForecast {
  basedOnDays: number; sales: { date: string; amount: string }[]; trendPerDay: number;
  cash: { opening: string; avgDaily: string; firstNegative: string | null; minBalance: string; series: { date: string; balance: string; events: string[] }[] };
  stockouts: { id: string; name: string; stock: string | number; days: number }[];
}

export interface AiInfo { provider: string; enabled: boolean; digest: { enabled: boolean; hour: number; mobiles: string[] } }

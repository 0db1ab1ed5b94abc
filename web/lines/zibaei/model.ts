import type { EntityId } from "@/shared/vocabulary";

/** The treatments a session records, in the order they are offered; the first is the default. */
export const TREATMENTS = [
  { value: "laser", label: "لیزر موهای زائد" },
  { value: "botox", label: "تزریق بوتاکس" },
  { value: "filler", label: "تزریق ژل/فیلر" },
  { value: "mesotherapy", label: "مزوتراپی" },
  { value: "prp", label: "پی‌آرپی" },
  { value: "peeling", label: "لایه‌برداری" },
  { value: "hydrafacial", label: "هیدروفیشیال" },
  { value: "other", label: "سایر" },
] as const;

export type Treatment = (typeof TREATMENTS)[number]["value"];

export interface MaterialQty {
  name: string;
  qty: number | string;
}

export interface AestheticSession {
  id: EntityId;
  at: string;
  client: string;
  label: string;
  area?: string | null;
  operator?: string | null;
  materials: MaterialQty[];
  cost: string;
  /** The package's sessions; total 0 or absent is unlimited. */
  package: { used: number; total?: number | null } | null;
  hasBefore: boolean;
  hasAfter: boolean;
}

export interface SessionPhoto {
  mime: string;
  base64: string;
}

export interface MaterialUsageRow {
  treatment: string;
  label: string;
  sessions: number;
  avg: MaterialQty[];
  cost: string;
}

export type PhotoSide = "before" | "after";

export const SESSIONS_KEY = ["beauty-sessions"] as const;
export const sessionsKey = (personId: EntityId | null) => ["beauty-sessions", personId ?? "all"] as const;
export const USAGE_KEY = ["beauty-usage"] as const;
export const photoKey = (sessionId: EntityId, side: PhotoSide) => ["photo", sessionId, side] as const;

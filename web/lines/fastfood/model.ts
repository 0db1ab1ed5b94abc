export interface QueueOrder {
  id: string;
  no: number;
  type: string;
  stage: QueueStage | string;
  status: string;
  prepaid: boolean;
  lines: { name: string; qty: string | number }[];
}

export interface QueueSettings {
  startNumber: number;
  showPickedMinutes: number;
  displayToken: string;
}

export interface MenuItem {
  id: string;
  name: string;
  salePrice: string;
}

export const TYPE_LABELS: Record<string, string> = { takeaway: "بیرون‌بر", "dine-in": "سالن", delivery: "پیک" };

export const typeLabel = (type: string) => TYPE_LABELS[type] ?? type;

export type QueueStage = "preparing" | "ready" | "picked";

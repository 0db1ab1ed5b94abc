export interface ApprovalRow {
  id: string;
  kind: "discount" | "credit" | string;
  requesterName: string;
  createdAt: string;
  payload: { discountBp?: number; subtotal?: string; amount?: string; personName?: string; note?: string } | null;
  personName?: string | null;
}

export interface ManagerOverview {
  today: { amount: string; count: number };
  changeBp?: number | null;
  cash: string;
  receivables: string;
  chequesToday?: { count: number; amount: string } | null;
  branches?: { id: string; name: string; count: number; today: string; yesterday: string }[] | null;
  openShifts?: number | null;
  payables: string;
}

export interface ExpenseCategory {
  key: string;
  title: string;
}

export interface SimpleToday {
  sold: { amount: string }; bought: { amount: string };
  received: string; paid: string; spent: string; cash: string; theyOweUs: string; weOwe: string;
  feed?: { id: string; text: string; at: string }[] | null;
}

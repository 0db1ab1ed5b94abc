export interface SupportTicket {
  id: string; number: number | string; subject: string; category: string; status: string; updatedAt: string; messages?: SupportMessage[] | null;
}

export interface SupportMessage { id: string; authorName: string; createdAt: string; body: string; fromStaff: boolean }

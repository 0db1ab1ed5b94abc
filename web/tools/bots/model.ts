export interface BotChat { id: string; name: string; mobile: string; kind: string; platform: string; lastSeenAt: string | null }

export interface BotInfo {
  platform: string; label: string; username: string; link: string;
  enabled: boolean; sendInvoices: boolean; acceptOrders: boolean; customers: number; staff: number;
}

export interface BotOrder { id: string; personName: string; mobile: string; text: string; createdAt: string; status: string }

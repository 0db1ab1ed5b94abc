/** What the currency pages read from the service. */

export interface FxPosition {
  rows: {
    accountId: string;
    detailId: string | null;
    account: string;
    detail: string;
    currency: string;
    /** Signed, in hundredths of the currency unit. */
    fxBalance: number | string;
    bookRial: string;
    rate: string | null;
    targetRial: string;
    diff: string;
  }[];
  missingRates: string[];
  gain: string;
  loss: string;
}

export interface FxRevaluation {
  id: string;
  date: string;
  gain: string;
  loss: string;
  status: string;
  voucherId: string | null;
}

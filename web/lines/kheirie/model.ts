export interface CharityProject {
  id: string;
  title: string;
  status: string;
  target: string;
  raised: string;
  spent: string;
  available: string;
  progressPct: number;
  spentPct: number;
}

export interface CharityBeneficiary {
  id: string;
  name: string;
  familySize: number;
  need: string;
  needLabel: string;
  monthlyAid: string;
  received: string;
  status: string;
}

export interface CharitySponsorship {
  id: string;
  donor: string;
  donorId: string;
  beneficiary: string;
  monthly: string;
  paid: string;
  arrears: string;
  months: number;
}

export interface DonationReceipt {
  id: string;
  number: string | number;
  at: string;
  donor: string;
  purpose: string;
  amount: string;
}

export interface CharityHub {
  projects: CharityProject[];
  beneficiaries: CharityBeneficiary[];
  sponsorships: CharitySponsorship[];
  receipts: DonationReceipt[];
}

export const NEED_KINDS: readonly { value: string; label: string }[] = [
  { value: "livelihood", label: "معیشت" },
  { value: "medical", label: "درمان" },
  { value: "education", label: "تحصیل" },
  { value: "housing", label: "مسکن" },
  { value: "dowry", label: "جهیزیه" },
  { value: "other", label: "سایر" },
];

export type Donation = { project?: CharityProject; sponsorship?: CharitySponsorship };

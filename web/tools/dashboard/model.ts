export interface OnboardingState {
  dismissed: boolean;
  total: number;
  done: number;
  steps: OnboardingStep[];
}

export interface DashboardWidget {
  widget: string;
  size?: string;
  data: unknown;
}

export interface OnboardingStep {
  id: string;
  title: string;
  body: string;
  href?: string | null;
  done: boolean;
}

export { DashboardPage, demoNotice, quickAccess, ONBOARDING_KEY, type OnboardingState } from "./DashboardPage";
export { BarChart, SalesChartWidget, chartGeometry, hourlyPoints, type ChartPoint, type DailySale } from "./BarChart";
export { WidgetCard, inAppPath, type DashboardWidget } from "./widgets";

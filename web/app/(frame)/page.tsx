import { DashboardPage } from "@/tools/dashboard/DashboardPage";

export default DashboardPage;

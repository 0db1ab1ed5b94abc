import { DashboardPage } from "@/tools/dashboard";

export default DashboardPage;

import { PrintSettingsPage } from "@/tools/print/PrintSettingsPage";

export default PrintSettingsPage;

import { PrintSettingsPage } from "@/tools/print";

export default PrintSettingsPage;

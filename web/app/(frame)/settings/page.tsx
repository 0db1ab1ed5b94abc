import { SettingsPage } from "@/tools/settings";

export default SettingsPage;

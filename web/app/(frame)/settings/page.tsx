import { SettingsPage } from "@/tools/settings/SettingsPage";

export default SettingsPage;

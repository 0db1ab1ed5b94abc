import { BatteryPage } from "@/lines/saat/BatteryPage";

export default BatteryPage;

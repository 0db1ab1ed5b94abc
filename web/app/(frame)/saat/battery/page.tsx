import { BatteryPage } from "@/lines/saat";

export default BatteryPage;

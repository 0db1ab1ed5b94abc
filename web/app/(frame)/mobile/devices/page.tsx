import { DevicesPage } from "@/lines/mobile";

export default DevicesPage;

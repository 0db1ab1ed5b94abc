import { DevicesPage } from "@/lines/mobile/DevicesPage";

export default DevicesPage;

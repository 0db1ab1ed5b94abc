import { WaybillsPage } from "@/lines/barbari";

export default WaybillsPage;

import { WaybillsPage } from "@/lines/barbari/WaybillsPage";

export default WaybillsPage;

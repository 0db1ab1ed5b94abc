import { SlotsPage } from "@/lines/estakhr/SlotsPage";

export default SlotsPage;

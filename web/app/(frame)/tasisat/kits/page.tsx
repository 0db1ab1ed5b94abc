import { KitsPage } from "@/lines/tasisat/KitsPage";

export default KitsPage;

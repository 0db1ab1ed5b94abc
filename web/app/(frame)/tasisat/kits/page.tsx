import { KitsPage } from "@/lines/tasisat";

export default KitsPage;

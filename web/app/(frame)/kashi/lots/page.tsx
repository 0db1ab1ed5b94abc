import { LotsPage } from "@/lines/kashi/LotsPage";

export default LotsPage;

import { LotsPage } from "@/lines/kashi";

export default LotsPage;

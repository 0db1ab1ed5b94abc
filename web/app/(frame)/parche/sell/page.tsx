import { SellPage } from "@/lines/parche/SellPage";

export default SellPage;

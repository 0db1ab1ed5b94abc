import { SellPage } from "@/lines/gold/SellPage";

export default SellPage;

import { SellPage } from "@/lines/gold";

export default SellPage;

import { SellPage } from "@/lines/parche";

export default SellPage;

import { MarketPage } from "@/lines/tarebar";

export default MarketPage;

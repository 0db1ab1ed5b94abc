import { MarketPage } from "@/lines/tarebar/MarketPage";

export default MarketPage;

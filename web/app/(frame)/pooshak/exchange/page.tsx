import { ExchangePage } from "@/lines/pooshak/ExchangePage";

export default ExchangePage;

import { ExchangePage } from "@/lines/pooshak";

export default ExchangePage;

import { SettlePage } from "@/lines/pakhsh";

export default SettlePage;

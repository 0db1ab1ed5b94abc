import { SettlePage } from "@/lines/pakhsh/SettlePage";

export default SettlePage;

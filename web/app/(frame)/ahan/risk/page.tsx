import { RiskPage } from "@/lines/ahan";

export default RiskPage;

import { RiskPage } from "@/lines/ahan/RiskPage";

export default RiskPage;

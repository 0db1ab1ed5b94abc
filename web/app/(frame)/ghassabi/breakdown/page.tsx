import { BreakdownPage } from "@/lines/ghassabi";

export default BreakdownPage;

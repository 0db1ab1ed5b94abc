import { BreakdownPage } from "@/lines/ghassabi/BreakdownPage";

export default BreakdownPage;

import { FundPage } from "@/lines/sandogh/FundPage";

export default FundPage;

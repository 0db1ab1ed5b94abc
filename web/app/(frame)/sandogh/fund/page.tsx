import { FundPage } from "@/lines/sandogh";

export default FundPage;

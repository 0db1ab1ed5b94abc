import { ColdPage } from "@/lines/ghassabi";

export default ColdPage;

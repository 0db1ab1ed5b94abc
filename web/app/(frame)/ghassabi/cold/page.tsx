import { ColdPage } from "@/lines/ghassabi/ColdPage";

export default ColdPage;

import { CutListPage } from "@/lines/choob/CutListPage";

export default CutListPage;

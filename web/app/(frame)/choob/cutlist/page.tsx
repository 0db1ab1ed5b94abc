import { CutListPage } from "@/lines/choob";

export default CutListPage;

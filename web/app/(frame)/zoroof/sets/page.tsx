import { SetsPage } from "@/lines/zoroof/SetsPage";

export default SetsPage;

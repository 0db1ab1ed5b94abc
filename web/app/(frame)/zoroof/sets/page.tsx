import { SetsPage } from "@/lines/zoroof";

export default SetsPage;

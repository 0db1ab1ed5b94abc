import { CutsPage } from "@/lines/kargah-khayati/CutsPage";

export default CutsPage;

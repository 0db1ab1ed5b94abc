import { CutsPage } from "@/lines/kargah-khayati";

export default CutsPage;

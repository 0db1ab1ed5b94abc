import { CakesPage } from "@/lines/ghannadi/CakesPage";

export default CakesPage;

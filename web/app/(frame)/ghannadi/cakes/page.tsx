import { CakesPage } from "@/lines/ghannadi";

export default CakesPage;

import { UnitsPage } from "@/lines/sakhteman";

export default UnitsPage;

import { UnitsPage } from "@/lines/sakhteman/UnitsPage";

export default UnitsPage;

import { CablePage } from "@/lines/electric/CablePage";

export default CablePage;

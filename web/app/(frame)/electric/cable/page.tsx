import { CablePage } from "@/lines/electric";

export default CablePage;

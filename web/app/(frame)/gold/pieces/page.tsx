import { PiecesPage } from "@/lines/gold";

export default PiecesPage;

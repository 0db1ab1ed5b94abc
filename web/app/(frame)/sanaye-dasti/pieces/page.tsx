import { PiecesPage } from "@/lines/sanaye-dasti";

export default PiecesPage;

import { SizesPage } from "@/lines/kafsh";

export default SizesPage;

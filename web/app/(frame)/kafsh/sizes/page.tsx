import { SizesPage } from "@/lines/kafsh/SizesPage";

export default SizesPage;

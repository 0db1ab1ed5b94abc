import { MarginPage } from "@/lines/peymankari/MarginPage";

export default MarginPage;

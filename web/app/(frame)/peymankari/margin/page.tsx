import { MarginPage } from "@/lines/peymankari";

export default MarginPage;

import { HerdPage } from "@/lines/damdari";

export default HerdPage;

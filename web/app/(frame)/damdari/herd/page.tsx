import { HerdPage } from "@/lines/damdari/HerdPage";

export default HerdPage;

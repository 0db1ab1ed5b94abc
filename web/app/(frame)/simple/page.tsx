import { SimplePage } from "@/tools/simple/SimplePage";

export default SimplePage;

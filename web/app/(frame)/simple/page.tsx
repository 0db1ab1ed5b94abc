import { SimplePage } from "@/tools/simple";

export default SimplePage;

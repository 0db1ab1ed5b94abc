import { AiPage } from "@/tools/ai";

export default AiPage;

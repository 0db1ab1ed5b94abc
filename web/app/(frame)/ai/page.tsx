import { AiPage } from "@/tools/ai/AiPage";

export default AiPage;

import { BotsPage } from "@/tools/bots/BotsPage";

export default BotsPage;

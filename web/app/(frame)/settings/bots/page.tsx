import { BotsPage } from "@/tools/bots";

export default BotsPage;

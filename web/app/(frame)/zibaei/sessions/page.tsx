import { SessionsPage } from "@/lines/zibaei";

export default SessionsPage;

import { SessionsPage } from "@/lines/zibaei/SessionsPage";

export default SessionsPage;

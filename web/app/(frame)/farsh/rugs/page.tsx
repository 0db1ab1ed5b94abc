import { RugsPage } from "@/lines/farsh/RugsPage";

export default RugsPage;

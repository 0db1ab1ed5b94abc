import { RugsPage } from "@/lines/farsh";

export default RugsPage;

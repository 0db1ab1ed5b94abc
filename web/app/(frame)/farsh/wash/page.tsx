import { WashPage } from "@/lines/farsh/WashPage";

export default WashPage;

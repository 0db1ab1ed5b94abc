import { WashPage } from "@/lines/farsh";

export default WashPage;

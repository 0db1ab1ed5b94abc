import { StartPage } from "@/frame/shell/StartPage";

export default StartPage;

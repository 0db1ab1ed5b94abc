import { StartPage } from "@/frame/shell";

export default StartPage;

import { BoardPage } from "@/lines/ahan";

export default BoardPage;

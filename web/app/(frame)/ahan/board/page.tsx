import { BoardPage } from "@/lines/ahan/BoardPage";

export default BoardPage;

import { BoardPage } from "@/lines/hotel/BoardPage";

export default BoardPage;

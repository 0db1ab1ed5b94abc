import { BoardPage } from "@/lines/tarebar/BoardPage";

export default BoardPage;

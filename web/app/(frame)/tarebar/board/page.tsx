import { BoardPage } from "@/lines/tarebar";

export default BoardPage;

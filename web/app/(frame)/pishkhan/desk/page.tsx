import { DeskPage } from "@/lines/pishkhan/DeskPage";

export default DeskPage;

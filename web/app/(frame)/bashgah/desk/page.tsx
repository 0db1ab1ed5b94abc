import { DeskPage } from "@/lines/bashgah/DeskPage";

export default DeskPage;

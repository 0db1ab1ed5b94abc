import { DeskPage } from "@/lines/bashgah";

export default DeskPage;

import { DeskPage } from "@/lines/sarrafi/DeskPage";

export default DeskPage;

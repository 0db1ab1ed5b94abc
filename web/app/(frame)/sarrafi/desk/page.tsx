import { DeskPage } from "@/lines/sarrafi";

export default DeskPage;

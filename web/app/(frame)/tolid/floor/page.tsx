import { FloorPage } from "@/lines/tolid";

export default FloorPage;

import { FloorPage } from "@/lines/tolid/FloorPage";

export default FloorPage;

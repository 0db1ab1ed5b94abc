import { FreshPage } from "@/lines/gol/FreshPage";

export default FreshPage;

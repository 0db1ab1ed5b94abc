import { ShowcasePage } from "@/lines/gold/ShowcasePage";

export default ShowcasePage;

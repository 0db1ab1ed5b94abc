import { ShowcasePage } from "@/lines/gold";

export default ShowcasePage;

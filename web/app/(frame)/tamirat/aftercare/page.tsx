import { AftercarePage } from "@/lines/tamirat/AftercarePage";

export default AftercarePage;

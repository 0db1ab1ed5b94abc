import { ChartPage } from "@/lines/clinic";

export default ChartPage;

import { ChartPage } from "@/lines/clinic/ChartPage";

export default ChartPage;

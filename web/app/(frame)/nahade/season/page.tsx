import { SeasonPage } from "@/lines/nahade";

export default SeasonPage;

import { SeasonPage } from "@/lines/nahade/SeasonPage";

export default SeasonPage;

import { StationsPage } from "@/lines/gamenet/StationsPage";

export default StationsPage;

import { StationsPage } from "@/lines/gamenet";

export default StationsPage;

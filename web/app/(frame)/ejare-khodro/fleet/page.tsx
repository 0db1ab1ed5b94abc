import { FleetPage } from "@/lines/ejare-khodro/FleetPage";

export default FleetPage;

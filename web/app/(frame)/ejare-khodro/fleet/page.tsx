import { FleetPage } from "@/lines/ejare-khodro";

export default FleetPage;

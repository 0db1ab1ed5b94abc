import { HubPage } from "@/lines/kheirie";

export default HubPage;

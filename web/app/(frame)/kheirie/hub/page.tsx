import { HubPage } from "@/lines/kheirie/HubPage";

export default HubPage;

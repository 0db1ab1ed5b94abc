import { SharesPage } from "@/lines/clinic";

export default SharesPage;

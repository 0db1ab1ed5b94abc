import { SharesPage } from "@/lines/clinic/SharesPage";

export default SharesPage;

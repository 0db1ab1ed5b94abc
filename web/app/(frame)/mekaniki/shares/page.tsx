import { SharesPage } from "@/lines/mekaniki/SharesPage";

export default SharesPage;

import { SharesPage } from "@/lines/mekaniki";

export default SharesPage;

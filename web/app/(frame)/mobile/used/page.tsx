import { UsedPage } from "@/lines/mobile/UsedPage";

export default UsedPage;

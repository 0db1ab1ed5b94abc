import { UsedPage } from "@/lines/mobile";

export default UsedPage;

import { RmaPage } from "@/lines/abzar/RmaPage";

export default RmaPage;

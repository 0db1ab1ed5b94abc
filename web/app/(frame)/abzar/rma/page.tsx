import { RmaPage } from "@/lines/abzar";

export default RmaPage;

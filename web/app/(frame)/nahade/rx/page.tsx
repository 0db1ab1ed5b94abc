import { RxPage } from "@/lines/nahade";

export default RxPage;

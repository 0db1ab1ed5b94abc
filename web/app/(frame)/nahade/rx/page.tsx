import { RxPage } from "@/lines/nahade/RxPage";

export default RxPage;

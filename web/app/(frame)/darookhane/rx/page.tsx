import { RxPage } from "@/lines/darookhane/RxPage";

export default RxPage;

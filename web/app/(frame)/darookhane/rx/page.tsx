import { RxPage } from "@/lines/darookhane";

export default RxPage;

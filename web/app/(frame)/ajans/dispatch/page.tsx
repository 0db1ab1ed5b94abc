import { DispatchPage } from "@/lines/ajans/DispatchPage";

export default DispatchPage;

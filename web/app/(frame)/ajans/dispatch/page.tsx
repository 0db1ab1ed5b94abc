import { DispatchPage } from "@/lines/ajans";

export default DispatchPage;

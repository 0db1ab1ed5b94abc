import { SupportPage } from "@/tools/support";

export default SupportPage;

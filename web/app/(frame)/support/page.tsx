import { SupportPage } from "@/tools/support/SupportPage";

export default SupportPage;

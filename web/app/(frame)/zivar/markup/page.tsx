import { MarkupPage } from "@/lines/zivar/MarkupPage";

export default MarkupPage;

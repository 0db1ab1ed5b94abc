import { ExpiryPage } from "@/lines/labaniat/ExpiryPage";

export default ExpiryPage;

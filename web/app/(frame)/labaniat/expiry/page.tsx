import { ExpiryPage } from "@/lines/labaniat";

export default ExpiryPage;

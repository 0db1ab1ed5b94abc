import { ChequesPage } from "@/lines/bonakdar";

export default ChequesPage;

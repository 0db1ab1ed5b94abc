import { ChequesPage } from "@/lines/bonakdar/ChequesPage";

export default ChequesPage;

import { DeliveriesPage } from "@/lines/masaleh/DeliveriesPage";

export default DeliveriesPage;

import { DeliveriesPage } from "@/lines/masaleh";

export default DeliveriesPage;

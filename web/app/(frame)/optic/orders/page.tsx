import { OrdersPage } from "@/lines/optic";

export default OrdersPage;

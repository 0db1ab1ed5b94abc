import { OrdersPage } from "@/lines/optic/OrdersPage";

export default OrdersPage;

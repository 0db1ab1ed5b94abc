import { OrdersPage } from "@/lines/mobl/OrdersPage";

export default OrdersPage;

import { OrdersPage } from "@/lines/akkasi/OrdersPage";

export default OrdersPage;

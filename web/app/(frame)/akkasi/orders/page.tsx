import { OrdersPage } from "@/lines/akkasi";

export default OrdersPage;

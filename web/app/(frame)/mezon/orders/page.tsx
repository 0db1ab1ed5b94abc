import { OrdersPage } from "@/lines/mezon/OrdersPage";

export default OrdersPage;

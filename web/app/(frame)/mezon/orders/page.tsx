import { OrdersPage } from "@/lines/mezon";

export default OrdersPage;

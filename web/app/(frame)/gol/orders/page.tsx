import { OrdersPage } from "@/lines/gol/OrdersPage";

export default OrdersPage;

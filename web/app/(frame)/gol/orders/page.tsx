import { OrdersPage } from "@/lines/gol";

export default OrdersPage;

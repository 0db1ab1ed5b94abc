import { OrdersPage } from "@/lines/mobl";

export default OrdersPage;

import { OrdersPage } from "@/lines/pakhsh";

export default OrdersPage;

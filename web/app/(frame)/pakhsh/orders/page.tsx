import { OrdersPage } from "@/lines/pakhsh/OrdersPage";

export default OrdersPage;

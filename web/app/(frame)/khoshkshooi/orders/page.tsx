import { OrdersPage } from "@/lines/khoshkshooi/OrdersPage";

export default OrdersPage;

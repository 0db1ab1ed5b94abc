import { OrdersPage } from "@/lines/khoshkshooi";

export default OrdersPage;

import { OrdersPage } from "@/lines/bonakdar";

export default OrdersPage;

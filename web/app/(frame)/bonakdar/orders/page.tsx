import { OrdersPage } from "@/lines/bonakdar/OrdersPage";

export default OrdersPage;

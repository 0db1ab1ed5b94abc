import { OrderPage } from "@/lines/shishe/OrderPage";

export default OrderPage;

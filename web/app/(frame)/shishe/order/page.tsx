import { OrderPage } from "@/lines/shishe";

export default OrderPage;

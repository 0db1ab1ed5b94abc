import { DriversPage } from "@/lines/barbari";

export default DriversPage;

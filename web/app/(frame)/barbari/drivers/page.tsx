import { DriversPage } from "@/lines/barbari/DriversPage";

export default DriversPage;

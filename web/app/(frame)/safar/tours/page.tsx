import { ToursPage } from "@/travel/tours";

export default ToursPage;

import { ToursPage } from "@/travel/tours/ToursPage";

export default ToursPage;

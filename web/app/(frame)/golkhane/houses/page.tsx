import { HousesPage } from "@/lines/golkhane";

export default HousesPage;

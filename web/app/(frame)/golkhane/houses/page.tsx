import { HousesPage } from "@/lines/golkhane/HousesPage";

export default HousesPage;

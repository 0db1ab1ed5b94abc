export { HousesPage } from "./HousesPage";
export { postingNotice, barPercent, measure, type GreenhouseHouse, type GrowCycle, type ClimateReading, type HouseBoard } from "./model";

export { CarsPage, wholeOrNull, DEALER_CARS_KEY, VIN_MIN, type DealerCar } from "./CarsPage";

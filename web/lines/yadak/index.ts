export { VehiclesPage } from "./VehiclesPage";
export { readYear, splitAliases, vehicleWords, yearRange, type VehicleModel, type PartCode, type PartFitment, type VehicleParts } from "./model";

import { BuildingFundPage } from "@/lines/modiriat-sakhteman";

export default BuildingFundPage;

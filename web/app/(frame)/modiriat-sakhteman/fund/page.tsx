import { BuildingFundPage } from "@/lines/modiriat-sakhteman/BuildingFundPage";

export default BuildingFundPage;

import { VehiclesPage } from "@/lines/yadak/VehiclesPage";

export default VehiclesPage;

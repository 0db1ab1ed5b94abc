import { VehiclesPage } from "@/lines/yadak";

export default VehiclesPage;

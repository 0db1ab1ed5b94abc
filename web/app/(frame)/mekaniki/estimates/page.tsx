import { EstimatesPage } from "@/lines/mekaniki";

export default EstimatesPage;

import { EstimatesPage } from "@/lines/mekaniki/EstimatesPage";

export default EstimatesPage;

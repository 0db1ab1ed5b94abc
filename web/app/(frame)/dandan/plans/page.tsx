import { PlansPage } from "@/lines/dandan/PlansPage";

export default PlansPage;

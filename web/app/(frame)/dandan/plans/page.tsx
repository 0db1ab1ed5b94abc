import { PlansPage } from "@/lines/dandan";

export default PlansPage;

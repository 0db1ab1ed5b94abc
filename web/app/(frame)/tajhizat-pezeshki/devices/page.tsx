import { DevicesPage } from "@/lines/tajhizat-pezeshki/DevicesPage";

export default DevicesPage;

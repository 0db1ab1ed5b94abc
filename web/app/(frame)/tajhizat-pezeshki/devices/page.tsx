import { DevicesPage } from "@/lines/tajhizat-pezeshki";

export default DevicesPage;

import { PartnersPage } from "@/lines/bonakdar";

export default PartnersPage;

import { PartnersPage } from "@/lines/bonakdar/PartnersPage";

export default PartnersPage;

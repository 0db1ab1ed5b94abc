import { PackagesPage } from "@/lines/salon";

export default PackagesPage;

import { PackagesPage } from "@/lines/salon/PackagesPage";

export default PackagesPage;

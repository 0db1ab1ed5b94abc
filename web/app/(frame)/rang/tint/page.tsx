import { TintPage } from "@/lines/rang/TintPage";

export default TintPage;

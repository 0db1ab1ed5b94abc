import { TintPage } from "@/lines/rang";

export default TintPage;

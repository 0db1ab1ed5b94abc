import { BuildPage } from "@/lines/computer/BuildPage";

export default BuildPage;

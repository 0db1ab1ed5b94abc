import { BuildPage } from "@/lines/computer";

export default BuildPage;

import { SeasonsPage } from "@/lines/keshavarzi/SeasonsPage";

export default SeasonsPage;

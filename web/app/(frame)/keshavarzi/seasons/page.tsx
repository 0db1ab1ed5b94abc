import { SeasonsPage } from "@/lines/keshavarzi";

export default SeasonsPage;

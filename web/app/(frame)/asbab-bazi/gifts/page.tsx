import { GiftsPage } from "@/lines/asbab-bazi";

export default GiftsPage;

import { GiftsPage } from "@/lines/asbab-bazi/GiftsPage";

export default GiftsPage;

import { GamesPage } from "@/lines/cafe/GamesPage";

export default GamesPage;

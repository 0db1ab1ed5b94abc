import { GamesPage } from "@/lines/cafe";

export default GamesPage;

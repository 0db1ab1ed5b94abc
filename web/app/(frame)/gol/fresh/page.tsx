import { FreshPage } from "@/lines/gol";

export default FreshPage;

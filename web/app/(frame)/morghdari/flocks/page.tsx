import { FlocksPage } from "@/lines/morghdari/FlocksPage";

export default FlocksPage;

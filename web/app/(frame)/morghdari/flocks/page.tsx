import { FlocksPage } from "@/lines/morghdari";

export default FlocksPage;

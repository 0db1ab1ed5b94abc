import { BlendsPage } from "@/lines/attari/BlendsPage";

export default BlendsPage;

import { BlendsPage } from "@/lines/attari";

export default BlendsPage;

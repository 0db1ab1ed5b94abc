import { WastePage } from "@/lines/tarebar";

export default WastePage;

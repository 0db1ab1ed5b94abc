import { WastePage } from "@/lines/tarebar/WastePage";

export default WastePage;

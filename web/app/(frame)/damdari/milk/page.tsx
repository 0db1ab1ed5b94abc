import { MilkPage } from "@/lines/damdari";

export default MilkPage;

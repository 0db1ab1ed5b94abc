import { MilkPage } from "@/lines/damdari/MilkPage";

export default MilkPage;

import { BakePage } from "@/lines/nanvaei/BakePage";

export default BakePage;

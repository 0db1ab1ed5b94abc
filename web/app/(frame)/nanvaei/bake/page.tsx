import { BakePage } from "@/lines/nanvaei";

export default BakePage;

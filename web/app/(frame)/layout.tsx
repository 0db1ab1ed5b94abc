import { FrameLayout } from "@/frame/shell";

export default FrameLayout;

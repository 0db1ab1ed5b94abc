import { FrameLayout } from "@/frame/shell/FrameLayout";

export default FrameLayout;

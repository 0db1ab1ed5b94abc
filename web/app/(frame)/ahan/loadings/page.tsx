import { LoadingsPage } from "@/lines/ahan";

export default LoadingsPage;

import { LoadingsPage } from "@/lines/ahan/LoadingsPage";

export default LoadingsPage;

import { ManagerPage } from "@/tools/manager";

export default ManagerPage;

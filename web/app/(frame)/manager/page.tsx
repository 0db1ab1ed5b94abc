import { ManagerPage } from "@/tools/manager/ManagerPage";

export default ManagerPage;

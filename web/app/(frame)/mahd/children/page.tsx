import { ChildrenPage } from "@/lines/mahd";

export default ChildrenPage;

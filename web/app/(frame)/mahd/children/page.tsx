import { ChildrenPage } from "@/lines/mahd/ChildrenPage";

export default ChildrenPage;

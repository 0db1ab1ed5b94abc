import { NotFoundPage } from "@/frame/shell/NotFoundPage";

export default NotFoundPage;

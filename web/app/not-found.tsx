import { NotFoundPage } from "@/frame/shell";

export default NotFoundPage;

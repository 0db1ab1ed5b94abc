import { LessonsPage } from "@/lines/ranandegi";

export default LessonsPage;

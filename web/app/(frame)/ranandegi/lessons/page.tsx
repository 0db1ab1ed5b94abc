import { LessonsPage } from "@/lines/ranandegi/LessonsPage";

export default LessonsPage;

import { CoursesPage } from "@/lines/physio/CoursesPage";

export default CoursesPage;

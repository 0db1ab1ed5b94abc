import { CoursesPage } from "@/lines/physio";

export default CoursesPage;

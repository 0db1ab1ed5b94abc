import { ClassesPage } from "@/lines/amoozeshgah/ClassesPage";

export default ClassesPage;

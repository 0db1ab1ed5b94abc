import { ClassesPage } from "@/lines/amoozeshgah";

export default ClassesPage;

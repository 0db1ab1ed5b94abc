export { ClassesPage } from "./ClassesPage";

export { CoursesPage } from "./CoursesPage";
export { PainTrend } from "./PainTrend";
export { PHYSIO_CONFIG, PHYSIO_DEMO, PHYSIO_LINE } from "./config";
export * from "./model";

export { LessonsPage, lessonCounts, LESSON_STATUS, EXAM_LABEL } from "./LessonsPage";
export type { DrivingLesson, DrivingStudent, Instructor } from "./LessonsPage";
export { RANANDEGI_CONFIG, RANANDEGI_DEMO, RANANDEGI_LINE } from "./config";

export { ProjectsPage, budgetTone, readHours, SP_PROJECTS_KEY, SP_STAFF_KEY, spEntriesKey, type ServiceProject, type ProjectStaff, type TimeEntry } from "./ProjectsPage";

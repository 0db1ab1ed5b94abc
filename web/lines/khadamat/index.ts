export { ProjectsPage, budgetTone, readHours, HOURS_RULE, SP_PROJECTS_KEY, SP_STAFF_KEY, spEntriesKey, type ServiceProject, type ProjectStaff, type TimeEntry } from "./ProjectsPage";

export { JobsPage } from "./JobsPage";
export { jobListQuery, jobQuery, jobKeys } from "./queries";
export {
  jobCustomerName,
  readJobSettings,
  DEFAULT_SUBJECT_LABEL,
  JOBS_KEY,
  JOB_KEY,
  JOB_SETTINGS_KEY,
  JOB_REMINDERS_KEY,
  JOB_WRITE_KEYS,
  JOB_STATUS_MAP,
  type JobCard,
  type JobLine,
  type JobSettings,
  type JobStatus,
} from "./model";

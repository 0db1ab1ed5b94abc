export {
  MoadianPage,
  MOADIAN_SUBJECT_LABELS,
  MOADIAN_RECORD_STATUS,
  MOADIAN_SETTINGS_KEY,
  MOADIAN_RECORDS_KEY,
  memoryIdText,
} from "./MoadianPage";
export type { MoadianSettings, MoadianRecord, MoadianSubject } from "./queries";

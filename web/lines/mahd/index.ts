export {
  ChildrenPage,
  MAHD_CHILDREN_KEY,
  AGE_GROUPS,
  MEALS,
  MOODS,
  reportText,
  type ChildRecord,
  type DailyReport,
} from "./ChildrenPage";
export { MAHD_CONFIG, MAHD_DEMO, MAHD_LINE } from "./config";

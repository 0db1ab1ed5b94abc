export { SchedulePage } from "./SchedulePage";
export { KHANEGI_CONFIG, KHANEGI_DEMO, KHANEGI_LINE } from "./config";
export * from "./model";

import { SchedulePage } from "@/lines/khanegi";

export default SchedulePage;

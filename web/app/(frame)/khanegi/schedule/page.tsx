import { SchedulePage } from "@/lines/khanegi/SchedulePage";

export default SchedulePage;

import { DayPage } from "@/lines/catering";

export default DayPage;

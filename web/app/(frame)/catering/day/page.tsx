import { DayPage } from "@/lines/catering/DayPage";

export default DayPage;

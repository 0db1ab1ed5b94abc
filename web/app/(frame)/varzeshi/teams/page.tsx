import { TeamsPage } from "@/lines/varzeshi/TeamsPage";

export default TeamsPage;

import { TeamsPage } from "@/lines/varzeshi";

export default TeamsPage;

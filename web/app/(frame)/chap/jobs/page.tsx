import { JobsPage } from "@/lines/chap/JobsPage";

export default JobsPage;

import { JobsPage } from "@/lines/chap";

export default JobsPage;

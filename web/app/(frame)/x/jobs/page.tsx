import { JobsPage } from "@/archetypes/jobs/JobsPage";

export default JobsPage;

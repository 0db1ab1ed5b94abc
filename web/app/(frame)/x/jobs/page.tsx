import { JobsPage } from "@/archetypes/jobs";

export default JobsPage;

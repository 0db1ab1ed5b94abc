import { DuesPage } from "@/archetypes/dues/DuesPage";

export default DuesPage;

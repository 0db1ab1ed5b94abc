import { VisitPage } from "@/archetypes/visit";

export default VisitPage;

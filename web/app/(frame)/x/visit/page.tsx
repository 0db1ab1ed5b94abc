import { VisitPage } from "@/archetypes/visit/VisitPage";

export default VisitPage;

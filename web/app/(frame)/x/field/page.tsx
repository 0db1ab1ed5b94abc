import { FieldSalesPage } from "@/archetypes/field";

export default FieldSalesPage;

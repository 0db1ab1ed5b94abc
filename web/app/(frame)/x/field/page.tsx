import { FieldSalesPage } from "@/archetypes/field/FieldSalesPage";

export default FieldSalesPage;

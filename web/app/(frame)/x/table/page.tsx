import { TablePage } from "@/archetypes/table/TablePage";

export default TablePage;

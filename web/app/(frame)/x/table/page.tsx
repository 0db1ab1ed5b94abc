import { TablePage } from "@/archetypes/table";

export default TablePage;

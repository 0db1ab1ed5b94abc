import { KitchenPage } from "@/archetypes/table";

export default KitchenPage;

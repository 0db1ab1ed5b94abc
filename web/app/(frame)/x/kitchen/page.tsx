import { KitchenPage } from "@/archetypes/table/KitchenPage";

export default KitchenPage;

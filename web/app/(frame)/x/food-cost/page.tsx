import { FoodCostPage } from "@/archetypes/menu";

export default FoodCostPage;

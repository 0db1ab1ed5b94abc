import { FoodCostPage } from "@/archetypes/menu/FoodCostPage";

export default FoodCostPage;

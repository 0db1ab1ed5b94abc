import { ProductionPage } from "@/archetypes/production/ProductionPage";

export default ProductionPage;

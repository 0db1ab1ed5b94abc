import { ProductionPage } from "@/archetypes/production";

export default ProductionPage;

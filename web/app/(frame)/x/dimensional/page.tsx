import { DimensionalPage } from "@/archetypes/dimensional/DimensionalPage";

export default DimensionalPage;

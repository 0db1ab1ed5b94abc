import { DimensionalPage } from "@/archetypes/dimensional";

export default DimensionalPage;

import { WeightedPage } from "@/archetypes/weighted";

export default WeightedPage;

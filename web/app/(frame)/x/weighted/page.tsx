import { WeightedPage } from "@/archetypes/weighted/WeightedPage";

export default WeightedPage;

import { RatesPage } from "@/archetypes/rates/RatesPage";

export default RatesPage;

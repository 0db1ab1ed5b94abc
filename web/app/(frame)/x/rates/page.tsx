import { RatesPage } from "@/archetypes/rates";

export default RatesPage;

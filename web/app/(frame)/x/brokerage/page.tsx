import { BrokeragePage } from "@/archetypes/brokerage";

export default BrokeragePage;

import { BrokeragePage } from "@/archetypes/brokerage/BrokeragePage";

export default BrokeragePage;

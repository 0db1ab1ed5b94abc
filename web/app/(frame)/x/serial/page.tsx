import { SerialPage } from "@/archetypes/serial";

export default SerialPage;

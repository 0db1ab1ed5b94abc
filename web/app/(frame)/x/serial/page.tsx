import { SerialPage } from "@/archetypes/serial/SerialPage";

export default SerialPage;

import { MenuSetupPage } from "@/archetypes/menu";

export default MenuSetupPage;

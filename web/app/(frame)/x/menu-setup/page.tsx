import { MenuSetupPage } from "@/archetypes/menu/MenuSetupPage";

export default MenuSetupPage;

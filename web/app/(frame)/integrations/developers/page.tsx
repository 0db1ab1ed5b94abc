import { DevelopersPage } from "@/tools/integrations";

export default DevelopersPage;

import { DevelopersPage } from "@/tools/integrations/DevelopersPage";

export default DevelopersPage;

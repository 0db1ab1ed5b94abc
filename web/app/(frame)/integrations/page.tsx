import { IntegrationsPage } from "@/tools/integrations/IntegrationsPage";

export default IntegrationsPage;

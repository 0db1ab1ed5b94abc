import { IntegrationsPage } from "@/tools/integrations";

export default IntegrationsPage;

import { ConnectionPage } from "@/tools/integrations";

export default ConnectionPage;

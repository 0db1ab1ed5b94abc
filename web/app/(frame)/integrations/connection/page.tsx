import { ConnectionPage } from "@/tools/integrations/ConnectionPage";

export default ConnectionPage;

import { NewConnectionPage } from "@/tools/integrations/NewConnectionPage";

export default NewConnectionPage;

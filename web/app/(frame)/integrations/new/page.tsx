import { NewConnectionPage } from "@/tools/integrations";

export default NewConnectionPage;

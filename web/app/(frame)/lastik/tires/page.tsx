import { TiresPage } from "@/lines/lastik/TiresPage";

export default TiresPage;

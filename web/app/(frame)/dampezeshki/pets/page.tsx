import { PetsPage } from "@/lines/dampezeshki/PetsPage";

export default PetsPage;

import { PetsPage } from "@/lines/dampezeshki";

export default PetsPage;

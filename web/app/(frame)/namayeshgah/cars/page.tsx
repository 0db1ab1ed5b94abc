import { CarsPage } from "@/lines/namayeshgah/CarsPage";

export default CarsPage;

import { FormulasPage } from "@/lines/khorak-dam/FormulasPage";

export default FormulasPage;

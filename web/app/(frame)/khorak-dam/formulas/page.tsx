import { FormulasPage } from "@/lines/khorak-dam";

export default FormulasPage;

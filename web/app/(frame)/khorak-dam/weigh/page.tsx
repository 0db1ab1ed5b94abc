import { WeighPage } from "@/lines/khorak-dam";

export default WeighPage;

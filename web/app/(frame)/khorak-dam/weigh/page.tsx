import { WeighPage } from "@/lines/khorak-dam/WeighPage";

export default WeighPage;

import { RepackPage } from "@/lines/ajil/RepackPage";

export default RepackPage;

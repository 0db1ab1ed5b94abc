import { RepackPage } from "@/lines/ajil";

export default RepackPage;

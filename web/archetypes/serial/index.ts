export { SerialPage } from "./SerialPage";

export { BuildPage } from "./BuildPage";
export { COMPUTER_CONFIG, COMPUTER_DEMO, COMPUTER_LINE } from "./config";

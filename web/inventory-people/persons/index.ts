export { PersonsPage, balanceView, PERSONS_KEY } from "./PersonsPage";

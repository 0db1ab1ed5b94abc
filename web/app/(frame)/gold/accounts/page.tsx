import { AccountsPage } from "@/lines/gold/AccountsPage";

export default AccountsPage;

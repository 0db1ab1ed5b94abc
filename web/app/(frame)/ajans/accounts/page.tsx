import { AccountsPage } from "@/lines/ajans/AccountsPage";

export default AccountsPage;

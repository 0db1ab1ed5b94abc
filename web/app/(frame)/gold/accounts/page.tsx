import { AccountsPage } from "@/lines/gold";

export default AccountsPage;

import { AccountsPage } from "@/lines/ajans";

export default AccountsPage;

import { ClientPage } from "@/lines/salon/ClientPage";

export default ClientPage;

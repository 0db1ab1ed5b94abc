import { ClientPage } from "@/lines/salon";

export default ClientPage;

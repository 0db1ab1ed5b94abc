import { CommissionsPage } from "@/lines/pakhsh";

export default CommissionsPage;

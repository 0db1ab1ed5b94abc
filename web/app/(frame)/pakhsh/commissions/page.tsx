import { CommissionsPage } from "@/lines/pakhsh/CommissionsPage";

export default CommissionsPage;

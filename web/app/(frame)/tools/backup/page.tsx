import { BackupPage } from "@/tools/backup";

export default BackupPage;

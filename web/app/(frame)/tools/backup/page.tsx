import { BackupPage } from "@/tools/backup/BackupPage";

export default BackupPage;

import { MigrationPage } from "@/tools/migration/MigrationPage";

export default MigrationPage;

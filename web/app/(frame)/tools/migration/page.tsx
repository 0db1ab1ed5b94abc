import { MigrationPage } from "@/tools/migration";

export default MigrationPage;

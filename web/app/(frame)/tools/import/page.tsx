import { ImportPage } from "@/tools/import/ImportPage";

export default ImportPage;

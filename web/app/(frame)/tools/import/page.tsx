import { ImportPage } from "@/tools/import";

export default ImportPage;

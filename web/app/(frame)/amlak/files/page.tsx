import { FilesPage } from "@/lines/amlak/FilesPage";

export default FilesPage;

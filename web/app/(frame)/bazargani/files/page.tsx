import { FilesPage } from "@/lines/bazargani/FilesPage";

export default FilesPage;

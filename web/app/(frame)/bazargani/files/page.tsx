import { FilesPage } from "@/lines/bazargani";

export default FilesPage;

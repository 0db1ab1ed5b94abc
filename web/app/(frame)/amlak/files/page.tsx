import { FilesPage } from "@/lines/amlak";

export default FilesPage;

export { downloadAuthenticated, saveBlob, DOWNLOAD_FAILED } from "./download";

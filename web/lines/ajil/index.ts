export { RepackPage, AJIL_REPACKS_KEY, type Repack, type RepackKind, type RepackLine, type RepackPreview, type RepackRequest } from "./RepackPage";

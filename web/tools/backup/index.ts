export { BackupPage, SNAPSHOTS_KEY, type BackupSnapshot } from "./BackupPage";
export { bytesToBase64, backupSizeText, BASE64_SLICE } from "./base64";

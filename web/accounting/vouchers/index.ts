export { VoucherEditorPage } from "./VoucherEditorPage";
export { voucherHref } from "./links";
export { VoucherListPage } from "./VoucherListPage";
export { parseFxText, fxText } from "./model";

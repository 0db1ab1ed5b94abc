export { VoucherEditorPage } from "./VoucherEditorPage";
export { voucherHref } from "./model";
export { VoucherListPage } from "./VoucherListPage";
export { parseFxText, fxText } from "./model";

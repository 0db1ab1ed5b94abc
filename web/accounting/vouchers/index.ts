export { VoucherEditorPage, voucherHref } from "./VoucherEditorPage";
export { VoucherListPage } from "./VoucherListPage";
export { parseFxText, fxText } from "./model";

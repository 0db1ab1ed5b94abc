export { VoucherEditorPage, voucherHref } from "./VoucherEditorPage";
export { parseFxText, fxText } from "./model";

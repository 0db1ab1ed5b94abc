export {
  EscPosBuilder,
  rasterize,
  appendRaster,
  testPrintBytes,
  PAPER_DOTS,
  MAX_RASTER_ROWS,
  type Raster,
} from "./escpos";
export {
  receiptRows,
  receiptHeight,
  rowHeight,
  fontPx,
  paperScale,
  readAmount,
  type ReceiptBusiness,
  type ReceiptRow,
  type ReceiptInvoice,
} from "./layout";
export {
  setReceiptCanvasHost,
  receiptCanvasHost,
  browserCanvasHost,
  RECEIPT_FONT_FAMILY,
  RECEIPT_FONT_STACK,
  type ReceiptCanvasHost,
  type ReceiptContext,
} from "./canvas";
export { buildReceipt, autoPrintReceipt, type BuildReceiptOptions } from "./receipt";

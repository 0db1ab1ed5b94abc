/** The address of one voucher's editor (its own module: the pages that link a voucher need nothing else of it). */
export const voucherHref = (id: string) => `/accounting/voucher?id=${encodeURIComponent(id)}`;

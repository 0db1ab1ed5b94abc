"use client";

import { VoucherEditorPage } from "@/accounting/vouchers";

export default VoucherEditorPage;

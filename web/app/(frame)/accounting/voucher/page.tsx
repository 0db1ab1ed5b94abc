"use client";

import { VoucherEditorPage } from "@/accounting/vouchers/VoucherEditorPage";

export default VoucherEditorPage;

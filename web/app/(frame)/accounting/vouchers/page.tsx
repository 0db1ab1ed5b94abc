"use client";

import { VoucherListPage } from "@/accounting/vouchers/VoucherListPage";

export default VoucherListPage;

"use client";

import { VoucherListPage } from "@/accounting/vouchers";

export default VoucherListPage;

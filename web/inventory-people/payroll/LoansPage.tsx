"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Card, ListView, PageHeader, Select } from "@/frame/ui";
import { LoansTable } from "./vocabulary";
import { loansQuery, payrollKeys } from "./queries";

export function LoansPage() {
  const { can } = useSession();
  const [status, setStatus] = useState("open");
  const q = useQuery(loansQuery(status));
  return (
    <div>
      <PageHeader
        title="وام و مساعده کارکنان"
        description="ثبت وام از صفحه هر کارمند انجام می‌شود؛ اقساط به‌صورت خودکار از حقوق کسر می‌شود"
      />
      <Card>
        <div className="mb-3">
          <Select aria-label="وضعیت" className="max-w-xs" value={status} onChange={(e) => setStatus(e.target.value)}>
            <option value="open">در حال کسر</option>
            <option value="settled">تسویه‌شده</option>
            <option value="all">همه</option>
          </Select>
        </div>
        <ListView
          query={q}
          items={q.data}
          empty={{ title: "موردی نیست", description: "وام و مساعده از صفحه هر کارمند ثبت می‌شود.", action: { label: "فهرست کارکنان", href: "/payroll" } }}
        >
          {(loans) => <LoansTable loans={loans} canVoid={can("payroll.manage")} refreshKey={payrollKeys.loans} />}
        </ListView>
      </Card>
    </div>
  );
}

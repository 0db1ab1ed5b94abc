"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Code, Badge, Button, Card, Input, ListView, Money, PageHeader, Select, Table, Td, Th, PageAction } from "@/frame/ui";
import { EmployeeForm } from "@/shared/lookups";
import { EMPLOYEES_KEY } from "../keys";
import { toPersianDigits } from "@/framework/value";
import { employeesQuery } from "./queries";

export interface EmployeeRow {
  id: string;
  code: string;
  firstName: string;
  lastName: string;
  jobTitle: string | null;
  nationalId: string | null;
  contract: { dailyWage: string } | null;
  insured: boolean;
  status: string;
}

export function EmployeesPage() {
  const { can } = useSession();
  const manage = can("payroll.manage");
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState("active");
  const [creating, setCreating] = useState(false);
  const q = useQuery(employeesQuery(status, search));
  const first = manage && <Button onClick={() => setCreating(true)}>ثبت اولین کارمند</Button>;
  return (
    <div>
      <PageHeader
        title="پرسنل"
        description="پرونده پرسنلی، احکام حقوقی، وام و تسویه حساب"
        actions={manage && <PageAction onClick={() => setCreating(true)}>کارمند جدید</PageAction>}
      />
      <Card>
        <div className="mb-3 flex flex-wrap gap-2">
          <Input className="max-w-xs" placeholder="جستجوی نام، کد یا کد ملی" value={search} onChange={(e) => setSearch(e.target.value)} />
          <Select aria-label="وضعیت" className="max-w-xs" value={status} onChange={(e) => setStatus(e.target.value)}>
            <option value="active">شاغل</option>
            <option value="left">ترک کار</option>
            <option value="all">همه</option>
          </Select>
        </div>
        <ListView
          query={q}
          items={q.data}
          empty={{
            title: "کارمندی ثبت نشده",
            description: "پرونده پرسنلی و حکم حقوقی هر کارمند را ثبت کنید تا حقوق ماهانه خودکار محاسبه شود",
            action: first,
          }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کد</Th>
                  <Th>نام</Th>
                  <Th>سمت</Th>
                  <Th>کد ملی</Th>
                  <Th>مزد روزانه حکم</Th>
                  <Th>بیمه</Th>
                  <Th>وضعیت</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((e) => (
                  <tr key={e.id}>
                    <Td kind="code">{e.code}</Td>
                    <Td>
                      <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/payroll/employee?id=${e.id}`}>
                        {`${e.firstName} ${e.lastName}`}
                      </Link>
                    </Td>
                    <Td>{e.jobTitle ?? ""}</Td>
                    <Td>{e.nationalId ? <Code kind="code">{e.nationalId}</Code> : "—"}</Td>
                    <Td>{e.contract ? <Money value={e.contract.dailyWage} /> : <Badge tone="amber">بدون حکم</Badge>}</Td>
                    <Td>{e.insured ? "مشمول" : "—"}</Td>
                    <Td>{e.status === "active" ? <Badge tone="green">شاغل</Badge> : <Badge>ترک کار</Badge>}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {creating && <EmployeeForm employee={null} onClose={() => setCreating(false)} onSaved={() => undefined} />}
    </div>
  );
}

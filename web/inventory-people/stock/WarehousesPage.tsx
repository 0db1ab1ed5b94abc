"use client";

import { useState, type FormEvent } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, CodeInput, Field, Input, ListView, PageHeader, Table, Td, Th, useToast, useBusyAction, Form } from "@/frame/ui";
import { useWarehouses, WAREHOUSES_KEY, type Warehouse } from "@/shared/lookups";
import { toPersianDigits } from "@/framework/value";

export function WarehousesPage() {
  const { can } = useSession();
  const canManage = can("inventory.warehouses.manage");
  const q = useWarehouses();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [code, setCode] = useState("");
  const [name, setName] = useState("");

  function add(e: FormEvent) {
    e.preventDefault();
    void run("add", async () => {
      await apiRequest("/inventory/warehouses", { method: "POST", body: { code, name } });
      await qc.invalidateQueries({ queryKey: WAREHOUSES_KEY });
      setCode("");
      setName("");
      return "انبار ثبت شد";
    });
  }
  const patch = (w: Warehouse, body: Partial<Warehouse>) =>
    run("patch", async () => {
      await apiRequest(`/inventory/warehouses/${w.id}`, { method: "PATCH", body });
      await qc.invalidateQueries({ queryKey: WAREHOUSES_KEY });
    });

  return (
    <div>
      <PageHeader title="انبارها" />
      {canManage && (
        <Card className="mb-4">
          <Form className="flex flex-wrap items-end gap-2" onSubmit={add}>
            <Field label="کد">
              <CodeInput required value={code} onChange={(e) => setCode(e.target.value)} />
            </Field>
            <Field label="نام انبار">
              <Input required value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Button type="submit" loading={busy === "add"}>
              افزودن
            </Button>
          </Form>
        </Card>
      )}
      <Card>
        {
          <ListView query={q} items={q.data} empty={{ title: "انباری ثبت نشده است", description: canManage ? "کد و نام انبار را در بالای صفحه وارد کنید." : undefined }}>
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>کد</Th>
                    <Th>نام</Th>
                    <Th>وضعیت</Th>
                    {canManage && <Th />}
                  </tr>
                </thead>
                <tbody>
                  {rows.map((w) => (
                    <tr key={w.id} className={w.isActive ? undefined : "opacity-60"}>
                      <Td kind="code">{w.code}</Td>
                      <Td>
                        {w.name} {w.isDefault && <Badge tone="blue">پیش‌فرض</Badge>}
                      </Td>
                      <Td>{w.isActive ? <Badge tone="green">فعال</Badge> : <Badge>غیرفعال</Badge>}</Td>
                      {canManage && (
                        <Td className="flex gap-1">
                          {w.isActive && !w.isDefault && (
                            <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => void patch(w, { isDefault: true })}>
                              پیش‌فرض
                            </Button>
                          )}
                          <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => void patch(w, { isActive: !w.isActive })}>
                            {w.isActive ? "غیرفعال" : "فعال"}
                          </Button>
                        </Td>
                      )}
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        }
      </Card>
    </div>
  );
}

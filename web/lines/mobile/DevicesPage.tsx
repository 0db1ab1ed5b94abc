"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, Code, endSearchOnEnter, Input, ListView, PageHeader, Select, StatusBadge, Table, Td, Th, useBusyAction, useToast } from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { askText } from "@/archetypes/shared";
import { jalaliText } from "@/frame/inputs";
import { PHONE_STATUSES, PHONE_STATUS_LABEL, REGISTRY, type PhoneStatus, type PhoneUnit, type Registry } from "./model";
import { deviceKeys, devicesQuery } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function DevicesPage() {
  const { can, tenant } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<PhoneStatus | "">("in-stock");
  const [search, setSearch] = useState("");
  const [stored, setStored] = useState<boolean | null>(null);
  const settings = tenant?.tenant.settings as { mobile?: { blockUnregistered?: boolean } } | undefined;
  const blocking = stored ?? settings?.mobile?.blockUnregistered === true;
  const term = search.trim();
  const list = useQuery(devicesQuery(status, term));
  const refresh = () => qc.invalidateQueries({ queryKey: deviceKeys.all });

  const toggleBlock = (next: boolean) =>
    run("block", async () => {
      try {
        await apiRequest("/mobile/settings", { method: "PUT", body: { blockUnregistered: next } });
        setStored(next);
        toast(next ? "فروش گوشی رجیسترنشده مسدود شد" : "فروش گوشی رجیسترنشده فقط هشدار می‌دهد", "success");
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  const enquire = (u: PhoneUnit) =>
    run(`registry-${u.imei}`, async () => {
      try {
        const answer = await apiRequest<{ registry: Registry }>(`/mobile/devices/${encodeURIComponent(u.imei)}/registry`, { method: "POST" });
        const label = REGISTRY[answer.registry]?.label ?? answer.registry;
        toast(`وضعیت رجیستری: ${label}`, answer.registry === "registered" ? "success" : "error");
        await refresh();
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  const flag = (u: PhoneUnit, on: boolean) => {
    let body: { flagged: boolean; note?: string } = { flagged: false };
    if (on) {
      const note = askText("علت (سرقتی، مفقودی، …)");
      if (note === null) return;
      body = { flagged: true, note };
    }
    return run(`flag-${u.imei}`, async () => {
      try {
        await apiRequest(`/mobile/devices/${encodeURIComponent(u.imei)}/flag`, { method: "POST", body });
        await refresh();
      } catch (e) {
        toast(errorText(e), "error");
      }
    });
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="گوشی‌ها و رجیستری"
        actions={
          can("settings.manage") && (
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={blocking} disabled={busy === "block"} onChange={(e) => void toggleBlock(e.target.checked)} />
              جلوگیری از فروش گوشی رجیسترنشده
            </label>
          )
        }
      />
      <Card
        title={`${toPersianDigits(list.data?.length ?? 0)} گوشی`}
        actions={
          <div className="flex gap-2">
            <Input
              aria-label="جستجوی IMEI"
              placeholder="IMEI"
              kind="code"
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              onKeyDown={endSearchOnEnter}
            />
            <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value as PhoneStatus | "")}>
              <option value="">همه</option>
              {PHONE_STATUSES.map((s) => (
                <option key={s} value={s}>
                  {PHONE_STATUS_LABEL[s]}
                </option>
              ))}
            </Select>
          </div>
        }
      >
        <ListView
          query={list}
          items={list.data}
          empty={{ title: "گوشی‌ای نیست", description: "گوشی‌ها با خرید یا موجودی اول دوره و ثبت IMEI به‌عنوان سریال وارد می‌شوند.", action: { label: "فاکتور خرید", href: "/invoice?type=purchase" } }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>IMEI</Th>
                  <Th>مدل</Th>
                  <Th>وضعیت</Th>
                  <Th>رجیستری</Th>
                  <Th>گارانتی تا</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((u) => (
                  <tr key={u.serialId} className={u.flagged ? "bg-red-50 dark:bg-red-950" : undefined}>
                    <Td>
                      <Code>{u.imei}</Code>
                    </Td>
                    <Td>
                      <div>{u.item?.name ?? "—"}</div>
                      {u.model && <div className={muted}>{u.model}</div>}
                      {u.condition === "used" && (
                        <Badge tone="blue">
                          {joinParts([`کارکرده ${u.grade ?? ""}`.trim(), ...(u.battery !== null ? [`باتری ${toPersianDigits(u.battery)}٪`] : [])])}
                        </Badge>
                      )}
                    </Td>
                    <Td>
                      <div>{PHONE_STATUS_LABEL[u.status] ?? u.status}</div>
                      {u.flagged && <Badge tone="red">{u.flagNote ? `مشکوک: ${u.flagNote}` : "مشکوک"}</Badge>}
                    </Td>
                    <Td>
                      <StatusBadge map={REGISTRY} value={u.registry} />
                    </Td>
                    <Td>{u.warrantyUntil ? jalaliText(u.warrantyUntil) : "—"}</Td>
                    <Td>
                      <div className="flex gap-2">
                        <Button size="sm" variant="secondary" loading={busy === `registry-${u.imei}`} disabled={busy !== null} onClick={() => void enquire(u)}>
                          استعلام
                        </Button>
                        {can("inventory.items.manage") && (
                          <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => void flag(u, !u.flagged)}>
                            {u.flagged ? "رفع علامت" : "علامت مشکوک"}
                          </Button>
                        )}
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
    </div>
  );
}

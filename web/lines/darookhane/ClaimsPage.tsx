"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  lazyPiece,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { coverText, insurerKindKnown, insurerKindLabel, type PharmacyInsurer } from "./shared";
import { insurersQuery } from "./queries";

// The insurer dialog and the pending panel come once the page is idle, or when first opened.
const InsurerDialog = lazyDialog(() => import("./ClaimsDialogs").then((m) => m.InsurerDialog));
const PendingPanel = lazyPiece(() => import("./ClaimsDialogs").then((m) => m.PendingPanel));

export function ClaimsPage() {
  usePreloadWhenIdle(InsurerDialog, PendingPanel);
  const { can } = useSession();
  const insurers = useQuery(insurersQuery());
  const [panel, setPanel] = useState<PharmacyInsurer | null>(null);
  const [editing, setEditing] = useState<PharmacyInsurer | "new" | null>(null);
  const manage = can("settings.manage");

  return (
    <div className="space-y-4">
      <PageHeader
        title="مطالبات بیمه"
        description="درصد تعهد بیمه‌گرها و تسویه نسخه‌های ارسالی با کسورات"
        actions={
          manage && (
            <PageAction onClick={() => setEditing("new")}>
              <Plus className="size-4" aria-hidden />
              بیمه‌گر
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={insurers} items={insurers.data} empty={{ title: "بیمه‌گری تعریف نشده", action: manage ? { label: "بیمه‌گر", onClick: () => setEditing("new") } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["بیمه‌گر", "نوع", "تعهد", "نسخه‌های تسویه‌نشده", "مطالبه", ""]} />
              <tbody>
                {rows.map((i) => (
                  <tr key={i.personId}>
                    <Td>
                      <span>{i.name}</span>
                      {!i.isActive && (
                        <span className="ms-2">
                          <Badge>غیرفعال</Badge>
                        </span>
                      )}
                    </Td>
                    <Td>{insurerKindKnown(i.code) ? insurerKindLabel(i.code) : <Code>{i.code}</Code>}</Td>
                    <Td>{coverText(i.coverBp)}</Td>
                    <Td>{toPersianDigits(i.pendingCount)}</Td>
                    <Td className="font-bold">
                      <Money value={i.pending} />
                    </Td>
                    <Td>
                      <div className="flex gap-2">
                        {i.pendingCount > 0 && (
                          <Button size="sm" variant="secondary" context={i.name} onClick={() => setPanel(i)}>
                            نسخه‌ها
                          </Button>
                        )}
                        {manage && (
                          <Button size="sm" variant="ghost" aria-label={`ویرایش ${i.name}`} onClick={() => setEditing(i)}>
                            ویرایش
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
      {panel && <PendingPanel key={panel.personId} insurer={panel} onClose={() => setPanel(null)} />}
      {editing && <InsurerDialog insurer={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
    </div>
  );
}


"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import { LineGate, lineMeasure } from "@/archetypes/shared/lineKit";
import { type AestheticSession, type MaterialQty } from "./model";
import { sessionsQuery, usageQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ZIBAEI_LINE);

// The dialogs come once the page is idle, or when first opened.
const PhotosDialog = lazyDialog(() => import("./SessionDialogs").then((m) => m.PhotosDialog));
const NewSessionDialog = lazyDialog(() => import("./SessionDialogs").then((m) => m.NewSessionDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

/** A quantity in Persian digits, its fraction after "٫". */
const qtyText = (qty: number | string) => lineMeasure(qty, 3).replace(".", "٫");
const materialsText = (list: MaterialQty[]) => list.map((m) => `${m.name}: ${qtyText(m.qty)}`).join("، ");

export function SessionsPage() {
  return (
    <LineGate line={loadLine}>
      <Sessions />
    </LineGate>
  );
}

function Sessions() {
  const { can } = useSession();
  const [client, setClient] = useState<Person | null>(null);
  const [creating, setCreating] = useState(false);
  const [viewing, setViewing] = useState<AestheticSession | null>(null);
  const personId = client ? client.id : null;
  const sessions = useQuery(sessionsQuery(personId));
  const usage = useQuery(usageQuery());
  usePreloadWhenIdle(PhotosDialog, NewSessionDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="جلسات و قبل/بعد"
        description="کسر از پکیج، مواد مصرفی و عکس قبل و بعد هر جلسه"
        actions={
          can("persons.update") && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              ثبت جلسه
            </PageAction>
          )
        }
      />
      <Card>
        <div className="mb-3 max-w-sm">
          <Field label="مراجع">
            <PersonPicker label="مراجع" placeholder="همه مراجعان" value={client} onChange={setClient} />
          </Field>
        </div>
        <ListView query={sessions} items={sessions.data} empty={{ title: "جلسه‌ای ثبت نشده", action: can("persons.update") ? { label: "ثبت جلسه", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>تاریخ</Th>
                  <Th>مراجع</Th>
                  <Th>درمان</Th>
                  <Th>مواد</Th>
                  <Th>بهای مواد</Th>
                  <Th>پکیج</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((s) => {
                  const under = joinParts([s.area, s.operator]);
                  return (
                    <tr key={s.id}>
                      <Td>{formatJalali(new Date(s.at), "d MMMM HH:mm")}</Td>
                      <Td>{s.client}</Td>
                      <Td>
                        <div>{s.label}</div>
                        {under && <div className={muted}>{under}</div>}
                      </Td>
                      <Td>{s.materials.length > 0 ? materialsText(s.materials) : "—"}</Td>
                      <Td>
                        <Money value={s.cost} />
                      </Td>
                      <Td>
                        {s.package ? (
                          <Badge>
                            {toPersianDigits(s.package.used)} از {s.package.total ? toPersianDigits(s.package.total) : "∞"}
                          </Badge>
                        ) : (
                          "—"
                        )}
                      </Td>
                      <Td>
                        <Button size="sm" variant="secondary" disabled={!s.hasBefore && !s.hasAfter} onClick={() => setViewing(s)}>
                          قبل/بعد
                        </Button>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <Card title="مصرف مواد ۳۰ روز">
        <ListView query={usage} items={usage.data} empty={{ title: "مصرفی ثبت نشده", description: "مواد مصرفی هر جلسه هنگام «ثبت جلسه» وارد می‌شود." }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>درمان</Th>
                  <Th>جلسات</Th>
                  <Th>میانگین مصرف هر جلسه</Th>
                  <Th>بهای مواد</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={r.treatment}>
                    <Td>{r.label}</Td>
                    <Td>{toPersianDigits(r.sessions)}</Td>
                    <Td>{materialsText(r.avg)}</Td>
                    <Td>
                      <Money value={r.cost} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {viewing && <PhotosDialog session={viewing} onClose={() => setViewing(null)} />}
      {creating && <NewSessionDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

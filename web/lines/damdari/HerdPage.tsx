"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  cn,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, groupedNumber, toPersianDigits } from "@/framework/value";
import { DairyLine } from "./DairyLine";
import {
  EVENT_LABEL,
  HERD_GROUPS,
  HERD_GROUP_LABEL,
  SEX_LABEL,
  ageMonths,
  alertTone,
  eventsFor,
  type DairyAnimal,
  type EventKind,
  type HerdGroup,
} from "./model";
import { herdQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const EventDialog = lazyDialog(() => import("./HerdDialogs").then((m) => m.EventDialog));
const NewAnimalDialog = lazyDialog(() => import("./HerdDialogs").then((m) => m.NewAnimalDialog));
const FeedDialog = lazyDialog(() => import("./HerdDialogs").then((m) => m.FeedDialog));

type Filter = "all" | HerdGroup | "alerts";

type Open = { kind: "event"; animal: DairyAnimal; event: EventKind } | { kind: "animal" } | { kind: "feed" } | null;

function Herd() {
  const { can } = useSession();
  const herd = useQuery(herdQuery());
  const [filter, setFilter] = useState<Filter>("all");
  const [open, setOpen] = useState<Open>(null);
  const animals = herd.data ?? [];
  const manage = can("inventory.adjust");
  usePreloadWhenIdle(EventDialog, NewAnimalDialog, FeedDialog);
  const matches = (a: DairyAnimal) =>
    filter === "all" ? true : filter === "alerts" ? (a.alerts ?? []).length > 0 : a.group === filter;
  const filters: { key: Filter; label: string; count: number }[] = [
    { key: "all", label: "همه", count: animals.length },
    ...HERD_GROUPS.map((g) => ({ key: g as Filter, label: HERD_GROUP_LABEL[g], count: animals.filter((a) => a.group === g).length })),
    { key: "alerts", label: "هشدارها", count: animals.filter((a) => (a.alerts ?? []).length > 0).length },
  ];
  const close = () => setOpen(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="گله و دام‌ها"
        description="شناسنامه، گروه خودکار، تولیدمثل، درمان با منع مصرف و خوراک‌دهی گروهی"
        actions={
          manage && (
            <span className="flex gap-2">
              <Button variant="outline" onClick={() => setOpen({ kind: "feed" })}>
                خوراک‌دهی گروهی
              </Button>
              <Button onClick={() => setOpen({ kind: "animal" })}>دام جدید</Button>
            </span>
          )
        }
      />
      <Card>
        <div className="mb-3 flex flex-wrap gap-2" role="group" aria-label="گروه">
          {filters.map((f) => (
            <Button
              key={f.key}
              size="sm"
              variant={filter === f.key ? undefined : "outline"}
              aria-pressed={filter === f.key}
              onClick={() => setFilter(f.key)}
            >
              {`${f.label} (${toPersianDigits(f.count)})`}
            </Button>
          ))}
        </div>
        <ListView query={herd} items={herd.data ? animals.filter(matches) : undefined} empty={{ title: "دامی در این گروه نیست", action: manage ? { label: "دام جدید", onClick: () => setOpen({ kind: "animal" }) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>پلاک</Th>
                  <Th>نام / نژاد</Th>
                  <Th>گروه</Th>
                  <Th>سن</Th>
                  <Th>روز شیردهی</Th>
                  <Th>زایش پیش‌بینی</Th>
                  <Th>شیر امروز</Th>
                  <Th>هشدار</Th>
                  {manage && <Th />}
                </tr>
              </thead>
              <tbody>
                {rows.map((a) => (
                  <tr key={String(a.id)} data-testid={`animal-${a.id}`}>
                    <Td>
                      <Code>{a.tag}</Code>
                    </Td>
                    <Td>
                      <div>{a.name || "—"}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">{`${a.breed}، ${SEX_LABEL[a.sex]}`}</div>
                    </Td>
                    <Td>
                      <Badge tone="neutral">{a.groupLabel}</Badge>
                    </Td>
                    <Td>{`${toPersianDigits(ageMonths(a.birthDate))} ماه`}</Td>
                    <Td>{a.group === "milking" && a.dim !== null && a.dim !== undefined ? toPersianDigits(a.dim) : "—"}</Td>
                    <Td>{a.expectedCalving ? formatJalali(a.expectedCalving, "d MMMM yyyy") : "—"}</Td>
                    <Td>{a.milkToday ? `${groupedNumber(a.milkToday)} لیتر` : "—"}</Td>
                    <Td>
                      <span className="flex flex-wrap gap-1">
                        {(a.alerts ?? []).map((alert) => (
                          <Badge key={alert} tone={alertTone(alert)}>
                            {alert}
                          </Badge>
                        ))}
                      </span>
                    </Td>
                    {manage && (
                      <Td>
                        <Select
                          aria-label={`رویداد ${a.tag}`}
                          className={cn("w-40")}
                          value=""
                          onChange={(e) => {
                            const event = e.target.value as EventKind;
                            if (event) setOpen({ kind: "event", animal: a, event });
                          }}
                        >
                          <option value="">رویداد…</option>
                          {eventsFor(a.sex).map((k) => (
                            <option key={k} value={k}>
                              {EVENT_LABEL[k]}
                            </option>
                          ))}
                        </Select>
                      </Td>
                    )}
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {open?.kind === "event" && <EventDialog animal={open.animal} kind={open.event} onClose={close} />}
      {open?.kind === "animal" && <NewAnimalDialog herd={animals} onClose={close} />}
      {open?.kind === "feed" && <FeedDialog onClose={close} />}
    </div>
  );
}

/** The dairy herd: groups, alerts, events, new animals and group feeding. */
export function HerdPage() {
  return (
    <DairyLine>
      <Herd />
    </DairyLine>
  );
}

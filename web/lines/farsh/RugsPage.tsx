"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  LineGate,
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
import { groupedNumber, joinParts } from "@/framework/value";
import { rugsQuery } from "./queries";
import { muted, rials, shownPrice, type Rug } from "./shared";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.FARSH_LINE);

// The dialogs come once the page is idle, or when first opened.
const BuyDialog = lazyDialog(() => import("./RugDialogs").then((m) => m.BuyDialog));
const SellDialog = lazyDialog(() => import("./RugDialogs").then((m) => m.SellDialog));
const IdentityCard = lazyDialog(() => import("./RugDialogs").then((m) => m.IdentityCard));

export function RugsPage() {
  return (
    <LineGate line={loadLine}>
      <Rugs />
    </LineGate>
  );
}

function Rugs() {
  const { can } = useSession();
  const list = useQuery(rugsQuery());
  const [buying, setBuying] = useState(false);
  const [selling, setSelling] = useState<Rug | null>(null);
  const [card, setCard] = useState<Rug | null>(null);
  const sells = can("sales.invoice.create");
  usePreloadWhenIdle(BuyDialog, SellDialog, IdentityCard);

  return (
    <div className="space-y-4">
      <PageHeader
        title="فرش دستباف"
        description="شناسنامه هر تخته، قیمت متری و سود؛ امانی در «معاملات و امانی»"
        actions={can("purchase.invoice.create") && <PageAction onClick={() => setBuying(true)}>خرید فرش</PageAction>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "فرشی ثبت نشده", action: can("purchase.invoice.create") ? { label: "خرید فرش", onClick: () => setBuying(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کد</Th>
                  <Th>فرش</Th>
                  <Th>ابعاد</Th>
                  <Th>جنس و رج</Th>
                  <Th>قیمت</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id} data-testid={`rug-${r.code}`}>
                    <Td>
                      <Code>{r.code}</Code>
                    </Td>
                    <Td>
                      <div>{r.title}</div>
                      <div className={muted}>{joinParts([r.city, r.design, r.colors].filter((p) => p))}</div>
                    </Td>
                    <Td>
                      <div>{r.size}</div>
                      <div className={muted}>
                        {`${groupedNumber(r.widthCm)}×${groupedNumber(r.lengthCm)}، ${groupedNumber(r.area)} مم`}
                      </div>
                    </Td>
                    <Td>
                      <div>{r.materialLabel}</div>
                      {r.raj !== null && r.raj !== undefined && <div className={muted}>{`${groupedNumber(r.raj)} رج`}</div>}
                    </Td>
                    <Td>
                      <Money value={rials(shownPrice(r))} />
                      <div className={muted}>
                        {"متری "}
                        <Money value={rials(r.perM2)} />
                      </div>
                    </Td>
                    <Td>
                      {r.status === "sold" ? (
                        <>
                          <Badge tone="green">فروخته</Badge>
                          <div className={muted}>
                            {"سود "}
                            <Money value={rials(r.profit)} />
                          </div>
                        </>
                      ) : (
                        <Badge tone="blue">موجود</Badge>
                      )}
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        <Button size="sm" variant="secondary" aria-label={`شناسنامه ${r.code}`} onClick={() => setCard(r)}>
                          شناسنامه
                        </Button>
                        {sells && r.status === "stock" && (
                          <Button size="sm" aria-label={`فروش ${r.code}`} onClick={() => setSelling(r)}>
                            فروش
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
      {buying && <BuyDialog onClose={() => setBuying(false)} />}
      {selling && <SellDialog rug={selling} onClose={() => setSelling(null)} />}
      {card && <IdentityCard rug={card} onClose={() => setCard(null)} />}
    </div>
  );
}

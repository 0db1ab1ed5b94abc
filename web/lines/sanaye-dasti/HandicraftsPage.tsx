"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { joinParts, serviceRialOrZero } from "@/framework/value";
import { ART_PIECES_KEY, artPiecesQuery, piecePayoutSettlement } from "./queries";
import { type CraftPiece, PIECE_STATUSES } from "./model";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.SANAYE_DASTI_LINE);

// The dialogs come once the page is idle, or when first opened.
const RegisterDialog = lazyDialog(() => import("./PieceDialogs").then((m) => m.RegisterDialog));
const SellDialog = lazyDialog(() => import("./PieceDialogs").then((m) => m.SellDialog));
const IdentityCard = lazyDialog(() => import("./PieceDialogs").then((m) => m.IdentityCard));
// The settlement comes once the page is idle, or when first opened.

export { ART_PIECES_KEY } from "./queries";
export { CRAFTS, PIECE_STATUSES, verifyAddress, pieceBody, type CraftPiece, type PieceMode, type PieceForm } from "./model";

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function HandicraftsPage() {
  return (
    <LineGate line={loadLine}>
      <Pieces />
    </LineGate>
  );
}

function Pieces() {
  const { can } = useSession();
  const [registering, setRegistering] = useState(false);
  const [card, setCard] = useState<CraftPiece | null>(null);
  const [selling, setSelling] = useState<CraftPiece | null>(null);
  const [paying, setPaying] = useState<{ piece: CraftPiece; open: boolean } | null>(null);
  usePreloadWhenIdle(RegisterDialog, SellDialog, IdentityCard, SettleAndPost);
  const list = useQuery(artPiecesQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="آثار و شناسنامه"
        description="شناسنامه با کد اصالت، اثر ملکی یا امانی هنرمند"
        actions={can("purchase.invoice.create") && <PageAction onClick={() => setRegistering(true)}>ثبت اثر</PageAction>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "اثری ثبت نشده", action: can("purchase.invoice.create") ? { label: "ثبت اثر", onClick: () => setRegistering(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["کد", "اثر", "هنرمند", "نوع", "قیمت", "وضعیت", ""]} />
              <tbody>
                {rows.map((p) => {
                  const due = serviceRialOrZero(p.artistDue);
                  return (
                    <tr key={p.id} data-testid={`piece-${p.code}`}>
                      <Td>
                        <Code>{p.code}</Code>
                      </Td>
                      <Td>
                        <div>{p.title}</div>
                        <div className={muted}>{joinParts([p.craftLabel, p.city].filter((x) => x))}</div>
                      </Td>
                      <Td>{p.artist}</Td>
                      <Td>{p.mode === "owned" ? <Badge tone="neutral">ملکی</Badge> : <Badge tone="amber">امانی</Badge>}</Td>
                      <Td>
                        <Money value={serviceRialOrZero(p.status === "sold" && p.salePrice ? p.salePrice : p.price)} />
                      </Td>
                      <Td>
                        <StatusBadge map={PIECE_STATUSES} value={p.status} />
                        {due > 0n && (
                          <div className={muted}>
                            {"سهم هنرمند "}
                            <Money value={due} />
                          </div>
                        )}
                      </Td>
                      <Td>
                        <div className="flex flex-wrap gap-1">
                          <Button size="sm" variant="secondary" aria-label={`شناسنامه ${p.title}`} onClick={() => setCard(p)}>
                            شناسنامه
                          </Button>
                          {can("sales.invoice.create") && p.status === "stock" && (
                            <Button size="sm" aria-label={`فروش ${p.title}`} onClick={() => setSelling(p)}>
                              فروش
                            </Button>
                          )}
                          {can("treasury.receive") && due > 0n && (
                            <Button size="sm" variant="secondary" aria-label={`تسویه هنرمند ${p.title}`} onClick={() => setPaying({ piece: p, open: true })}>
                              تسویه هنرمند
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      {registering && <RegisterDialog onClose={() => setRegistering(false)} />}
      {card && <IdentityCard piece={card} onClose={() => setCard(null)} />}
      {selling && <SellDialog piece={selling} onClose={() => setSelling(null)} />}
      {paying && (
        <SettleAndPost
          open={paying.open}
          onClose={() => setPaying((p) => (p ? { ...p, open: false } : p))}
          total={serviceRialOrZero(paying.piece.artistDue)}
          allowCredit={false}
          title={`تسویه با ${paying.piece.artist} — ${paying.piece.title}`}
          write={piecePayoutSettlement(paying.piece.id)}
          success="تسویه با هنرمند ثبت شد"
          onDone={() => setPaying(null)}
        />
      )}
    </div>
  );
}

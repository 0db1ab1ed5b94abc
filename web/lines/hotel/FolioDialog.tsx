"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, cn, Money, RecordView, Table, TableHead, Td, useBusyAction, useToast, ViewDialog } from "@/frame/ui";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { joinParts, previewLineAmount, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { checkOutRequest, checkOutSettlement, folioQuery, hotelWritten, voidCharge } from "./queries";
import { CHARGE_SOURCES, dayTime, type HotelRoom } from "./model";
import { ChargeCard, ExtendCard } from "./FolioCards";


const SOURCE_LABEL: Record<string, string> = Object.fromEntries(CHARGE_SOURCES);

const VOID_REASON = "ابطال توسط پذیرش";

export function FolioDialog({ room, stayId, onRoom, onClose }: { room: HotelRoom; stayId: EntityId; onRoom: () => void; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { can } = useSession();
  const submission = useMoneySubmission();
  const [settling, setSettling] = useState(false);
  const { busy, run } = useBusyAction();
  const folio = useQuery(folioQuery(stayId));
  const f = folio.data;
  const name = toPersianDigits(room.name);
  const due = f ? BigInt(f.due) : 0n;
  const checkedOut = (answer: unknown) => `خروج ثبت شد — فاکتور ${toPersianDigits((answer as { invoice: { number: string | number } }).invoice.number)}`;
  const selling = can("sales.invoice.create");

  const write = async (send: () => Promise<unknown>, success?: string) => {
    await send();
    if (success) toast(success, "success");
    await hotelWritten(qc);
  };

  const voidLine = (id: EntityId) => run(`void-${String(id)}`, () => write(() => voidCharge(id, VOID_REASON)));

  const checkOut = async () => {
    if (!f || busy !== null) return;
    if (due !== 0n) {
      setSettling(true);
      return;
    }
    await run("check-out", async () => {
      const answer = await submission.attempt(checkOutRequest(stayId), sendKeyed);
      toast(checkedOut(answer), "success");
      onClose();
      await hotelWritten(qc);
    });
  };

  return (
    <>
      <ViewDialog
        open={!settling}
        onClose={onClose}
        wide
        title={`صورت‌حساب اتاق ${name}${f ? ` — ${f.customerName}` : ""}`}
        actions={[
          selling && f && { label: "خروج و تسویه", loading: busy === "check-out", disabled: busy !== null, onClick: () => void checkOut() },
          { label: "خانه‌داری", onClick: onRoom },
          { label: "چاپ", onClick: () => window.print() },
        ]}
      >
        <RecordView query={folio}>
          {(f) => (
            <div className="space-y-3 text-sm">
              <p>
                {joinParts([
                  `ورود ${dayTime(f.startsAt)}`,
                  `خروج ${dayTime(f.endsAt)}`,
                  `${toPersianDigits(f.nights)} شب`,
                  `مهمانان: ${f.guests.length ? f.guests.map((g) => g.name).join("، ") : "—"}`,
                ])}
              </p>
              <Table>
                <TableHead columns={["شرح", "نوع", "تعداد", "مبلغ", null]} />
                <tbody>
                  <tr>
                    <Td>اقامت {toPersianDigits(f.nights)} شب</Td>
                    <Td>اقامت</Td>
                    <Td>{toPersianDigits(1)}</Td>
                    <Td>
                      <Money value={f.stay} />
                    </Td>
                    <Td />
                  </tr>
                  {f.lines.map((l) => (
                    <tr key={String(l.id)} className={cn(l.voided && "text-gray-500 line-through dark:text-gray-400")}>
                      <Td>{l.description}</Td>
                      <Td>{SOURCE_LABEL[l.source] ?? l.source}</Td>
                      <Td>{toPersianDigits(l.qty)}</Td>
                      <Td>
                        <Money value={previewLineAmount(l.qty, BigInt(l.unitPrice))} />
                      </Td>
                      <Td>
                        {!l.voided && can("sales.void") && (
                          <Button size="sm" variant="ghost" aria-label={`ابطال ${l.description}`} onClick={() => void voidLine(l.id)}>
                            ابطال
                          </Button>
                        )}
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
              <dl className="grid grid-cols-2 gap-1">
                <dt>جمع</dt>
                <dd>
                  <Money value={f.total} />
                </dd>
                <dt>ودیعه</dt>
                <dd>
                  <Money value={f.deposit} />
                </dd>
                <dt className="font-bold">{due >= 0n ? "قابل پرداخت" : "قابل استرداد"}</dt>
                <dd className="font-bold">
                  <Money value={due >= 0n ? due : -due} />
                </dd>
              </dl>
              {selling && (
                // Enter in a charge or a new date stays there: it never checks the guest out.
                <div
                  className="space-y-3"
                  onKeyDown={(e) => {
                    if (e.key === "Enter" && (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement)) e.preventDefault();
                  }}
                >
                  <ChargeCard stayId={stayId} write={write} />
                  <ExtendCard stayId={stayId} endsAt={f.endsAt} write={write} />
                </div>
              )}
            </div>
          )}
        </RecordView>
      </ViewDialog>
      {f && due !== 0n && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={due > 0n ? due : -due}
          allowCredit={due > 0n && f.personId !== null}
          title={due > 0n ? `تسویه اتاق ${name}` : `استرداد مازاد ودیعه اتاق ${name}`}
          write={checkOutSettlement(stayId, due < 0n)}
          omitEmpty
          success={checkedOut}
          onDone={onClose}
        />
      )}
    </>
  );
}

"use client";

import { NUMBER_RULES, toPersianDigits } from "@/framework/value";
import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Check,
  ScopeAction,
  Card,
  Field,
  RecordView,
  Money,
  NumberInput,
  Table,
  TableHead,
  Td,
  cn,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { askNumber, confirmed } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import { isZeroQty, readProductionQty, type OrderMaterial } from "./model";
import {
  cancelProductionOrder,
  issueOrderMaterials,
  productionOrderQuery,
  recordOrderOutput,
  returnOrderMaterials,
} from "./queries";

/** Whether a prompt answer is a quantity above 0; the reader's message otherwise. */
const aboveZero = { ...NUMBER_RULES.plainQuantity, accept: (v: bigint) => (v > 0n ? null : "مقدار باید بیشتر از صفر باشد") };

export function OrderCard({ id }: { id: EntityId }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [outText, setOutText] = useState("");
  const [final, setFinal] = useState(false);
  const query = useQuery(productionOrderQuery(id));
  const order = query.data;
  const open = order?.status === "planned" || order?.status === "in-progress";
  const inProgress = order?.status === "in-progress";
  const out = readProductionQty(outText, { zero: true });

  const post = (name: string, send: () => Promise<void>, notice: string, after?: () => void) =>
    run(name, async () => {
      await send();
      toast(notice, "success");
      after?.();
    });

  const issueExtra = (m: OrderMaterial) => {
    const answer = askNumber(`مقدار حواله اضافه ${m.item}`, aboveZero, isZeroQty(m.remaining) ? "" : m.remaining);
    if (!answer) return;
    return post("issue-" + m.itemId, () => issueOrderMaterials(qc, id, { lines: [{ itemId: m.itemId, qty: answer.text }] }), "حواله ثبت شد");
  };

  const giveBack = (m: OrderMaterial) => {
    const answer = askNumber(`مقدار برگشت ${m.item} به انبار`, aboveZero);
    if (!answer) return;
    return post("return-" + m.itemId, () => returnOrderMaterials(qc, id, { lines: [{ itemId: m.itemId, qty: answer.text }] }), "برگشت مواد ثبت شد");
  };

  const deliver = () => {
    if (!out.ok) return;
    return post("output", () => recordOrderOutput(qc, id, { qty: out.text, final }), "رسید محصول ثبت شد", () => {
      setOutText("");
      setFinal(false);
    });
  };

  const cancel = () => {
    if (!confirmed("سفارش لغو شود؟")) return;
    return post("cancel", () => cancelProductionOrder(qc, id), "سفارش لغو شد");
  };

  return (
    <Card title={order ? `سفارش تولید ${toPersianDigits(order.number)} — ${order.item} (${order.bom})` : "سفارش تولید"}>
      <RecordView query={query}>
        {(o) => (
          <div className="space-y-3">
            <div className="grid gap-2 text-sm md:grid-cols-4" data-testid="order-facts">
              <p>
                {"مواد مصرفی: "}
                <Money value={o.materialCost} />
              </p>
              <p>
                {"دستمزد و سربار جذب‌شده: "}
                <Money value={o.appliedCost} />
              </p>
              <p>
                {"بهای محصول تحویلی: "}
                <Money value={o.outputCost} />
              </p>
              <p>
                {"مانده در جریان ساخت: "}
                <Money value={o.wip} />
              </p>
            </div>
            <Table>
              <TableHead columns={["ماده", "استاندارد", "حواله‌شده", "باقی‌مانده", "مصرف اضافه", ""]} />
              <tbody>
                {o.materials.map((m) => (
                  <tr key={String(m.itemId)}>
                    <Td>{m.item}</Td>
                    <Td>{formatQty(m.standard)}</Td>
                    <Td>{formatQty(m.issued)}</Td>
                    <Td>{formatQty(m.remaining)}</Td>
                    <Td className={cn(!isZeroQty(m.variance) && "text-red-600 dark:text-red-400")}>{formatQty(m.variance)}</Td>
                    <Td>
                      <span className="flex gap-1">
                        {open && (
                          <Button size="sm" variant="outline" loading={busy === "issue-" + m.itemId} onClick={() => void issueExtra(m)}>
                            حواله
                          </Button>
                        )}
                        {inProgress && !isZeroQty(m.issued) && (
                          <Button size="sm" variant="outline" loading={busy === "return-" + m.itemId} onClick={() => void giveBack(m)}>
                            برگشت
                          </Button>
                        )}
                      </span>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
            {open && (
              <div className="flex flex-wrap items-end gap-2">
                <Button variant="outline" loading={busy === "issue"} onClick={() => void post("issue", () => issueOrderMaterials(qc, id, {}), "مواد استاندارد حواله شد")}>
                  حواله مواد استاندارد
                </Button>
                <Field label="مقدار تحویل محصول">
                  <NumberInput
                    aria-label="مقدار تحویل محصول"
                    rule="plainQuantity"
                    text={outText}
                    onTextChange={(text) => setOutText(text)}
                  />
                </Field>
                <Check className="flex items-center gap-1 text-sm" label="تحویل نهایی (بستن سفارش)" checked={final} onCheckedChange={setFinal} />
                <ScopeAction disabled={!inProgress || !out.ok} loading={busy === "output"} onClick={() => void deliver()}>
                  تحویل به انبار
                </ScopeAction>
                {o.status === "planned" && (
                  <Button variant="outline" loading={busy === "cancel"} onClick={() => void cancel()}>
                    لغو سفارش
                  </Button>
                )}
              </div>
            )}
          </div>
        )}
      </RecordView>
    </Card>
  );
}

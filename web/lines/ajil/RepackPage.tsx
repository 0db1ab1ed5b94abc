"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  useRowEditor,
} from "@/frame/ui";
import { formatJalali, groupedNumber, readLineNumber, toPersianDigits, readTypedNumber } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type ItemAmountRow,
} from "@/shared/lookups";
import { ajilRepacksQuery } from "./queries";

export type RepackKind = "pack" | "roast";

/** One output of a conversion with its cost per package or per kilogram. */
export interface RepackLine {
  itemId: string;
  name: string;
  count: number;
  unitCost: string;
}

/** A stored conversion. */
export interface Repack {
  id: string;
  number: number | string;
  createdAt: string;
  kind: RepackKind;
  source: string;
  sourceKg: number;
  lines: RepackLine[];
  lossKg: number;
  lossPct: number;
  cost: string;
}

export interface RepackRequest {
  kind: RepackKind;
  sourceItemId: string;
  sourceKg: number;
  packagingItemId: string | null;
  outputs: Array<{ itemId: string; count: number }>;
}

export interface RepackPreview {
  sourceCost: string;
  packCost: string;
  outputKg: number;
  lossKg: number;
  lossPct: number;
  lines: RepackLine[];
}

export const AJIL_REPACKS_KEY = ["ajil-repacks"] as const;
const ITEMS_KEY = "ajil-items";

const KIND_FORM_LABEL: Record<RepackKind, string> = { pack: "بسته‌بندی از فله", roast: "بو دادن" };

const kg = (value: number) => groupedNumber(value);

export function RepackPage() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const list = useQuery(ajilRepacksQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="بسته‌بندی و بو دادن"
        description="تبدیل فله به بسته و خام به برشته؛ افت وزن و بهای تمام‌شده هر خروجی"
        actions={can("inventory.docs.create") && <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              ثبت جدید
            </Button>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "بسته‌بندی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "نوع", "مبدأ", "خروجی‌ها", "افت", "بها"]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id}>
                    <Td>
                      <div>{toPersianDigits(r.number)}</div>
                      <div className="text-xs text-gray-500">{formatJalali(r.createdAt, "MM/dd HH:mm")}</div>
                    </Td>
                    <Td>{r.kind === "roast" ? <Badge tone="amber">بو دادن</Badge> : <Badge tone="blue">بسته‌بندی</Badge>}</Td>
                    <Td>{`${r.source}، ${kg(r.sourceKg)} کیلو`}</Td>
                    <Td>
                      {r.lines.map((line) => (
                        <div key={line.itemId}>
                          {`${line.name} × ${kg(line.count)} — هر واحد `}
                          <Money value={line.unitCost} />
                        </div>
                      ))}
                    </Td>
                    <Td>{`${kg(r.lossKg)} (${kg(r.lossPct)}٪)`}</Td>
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
      {creating && <RepackDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function RepackDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const [preview, setPreview] = useState<RepackPreview | null>(null);
  // Bumped on every edit: a preview answered after the form changed is not shown.
  const edits = useRef(0);
  const drop = () => {
    edits.current += 1;
    setPreview(null);
  };
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts, onChange: drop });
  const [kind, setKind] = useState<RepackKind>("pack");
  const [sourceItemId, setSourceItemId] = useState("");
  const [weightText, setWeightText] = useState("");
  const [wrapId, setWrapId] = useState("");
  const weight = readTypedNumber(weightText, "lineQuantity");
  const sourceKg = weight.ok && weight.value !== null ? Number(weight.text) : 0;
  // A row whose amount is no number stops the form rather than being left out of it.
  const ready = sourceItemId !== "" && sourceKg > 0 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const edit =
    <T,>(set: (v: T) => void) =>
    (value: T) => {
      set(value);
      drop();
    };

  const request = (): RepackRequest => ({
    kind,
    sourceItemId,
    sourceKg,
    packagingItemId: kind === "pack" && wrapId !== "" ? wrapId : null,
    outputs: rows.valid.map((r) => ({ itemId: r.itemId, count: itemAmount(r) })),
  });

  const ask = async () => {
    const asked = edits.current;
    const answer = await apiRequest<RepackPreview>("/ajil/repacks/preview", { method: "POST", body: request() });
    if (edits.current === asked) setPreview(answer);
  };

  const store = async () => {
    const answer = await apiRequest<{ number: number | string }>("/ajil/repacks", { method: "POST", body: request() });
    await invalidateAfterWrite(qc, AJIL_REPACKS_KEY);
    return `ثبت ${toPersianDigits(answer.number)} انجام شد`;
  };

  // One action: a preview first, then the store of what it showed.
  const submit = async () => {
    if (preview) return store();
    await ask();
    return false;
  };

  const first = kind === "pack" ? { item: "بسته", qty: "تعداد" } : { item: "برشته", qty: "وزن (کیلو)" };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="بسته‌بندی / بو دادن"
      submitLabel={preview ? "ثبت" : "پیش‌نمایش"}
      submitDisabled={!preview && !ready}
      onSubmit={submit}
      successMessage={(notice) => notice as string}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نوع">
          <Select data-autofocus value={kind} onChange={(e) => edit(setKind)(e.target.value as RepackKind)}>
            {(Object.keys(KIND_FORM_LABEL) as RepackKind[]).map((k) => (
              <option key={k} value={k}>
                {KIND_FORM_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کالای فله / خام">
          <ItemSelect aria-label="کالای مبدأ" items={items} value={sourceItemId} onChange={edit(setSourceItemId)} />
        </Field>
        <Field label="وزن مصرفی (کیلو)">
          <NumberInput rule="lineQuantity" text={weightText} onTextChange={(text) => edit(setWeightText)(text)} />
        </Field>
        {kind === "pack" && (
          <Field label="لفاف (اختیاری)">
            <ItemSelect items={items} value={wrapId} first="بدون لفاف" onChange={edit(setWrapId)} />
          </Field>
        )}
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel={first.item} amountLabel={first.qty} addLabel="ردیف" canAdd={kind === "pack"} />
      </div>
      {preview && <PreviewCard preview={preview} />}
    </FormDialog>
  );
}

function PreviewCard({ preview }: { preview: RepackPreview }) {
  const wrapped = rialsOrZero(preview.packCost) > 0n;
  return (
    <div className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="repack-preview">
      <p>
        {"بهای فله "}
        <Money value={preview.sourceCost} />
        {wrapped && (
          <>
            {"، لفاف "}
            <Money value={preview.packCost} />
          </>
        )}
        {"، خروجی "}
        <b>{kg(preview.outputKg)}</b>
        {" کیلو، افت "}
        <b>{kg(preview.lossKg)}</b>
        {` کیلو (${kg(preview.lossPct)}٪)`}
      </p>
      <ul className="mt-2 space-y-1">
        {preview.lines.map((line) => (
          <li key={line.itemId}>
            {`${line.name} × ${kg(line.count)}: هر واحد `}
            <Money value={line.unitCost} className="font-bold" />
          </li>
        ))}
      </ul>
    </div>
  );
}

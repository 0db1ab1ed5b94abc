"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import {
  Button,
  Card,
  Code,
  Field,
  FileField,
  Input,
  ListView,
  Money,
  MoneyInput,
  Outside,
  PageHeader,
  ScopeAction,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { readFileBase64 } from "@/frame/inputs";
import { formatJalali, joinParts, toLatinDigits, toPersianDigits, typedNumberOr } from "@/framework/value";
import { SettlementDialog, sendKeyed, serializePayments, useMoneySubmission } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  DOC_KINDS,
  DOC_LABEL,
  DOC_MAX_BYTES,
  DOC_TYPES,
  GRADES,
  GRADE_LABEL,
  REGISTRY,
  imeiDigits,
  isValidImei,
  isValidNationalCode,
  nationalDigits,
  shownDocType,
  type DocKind,
  type Grade,
  type Registry,
} from "./model";
import { usedDocBlob, usedPurchaseRequest, usedQuery, usedWritten } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";
const errorLine = "text-xs text-red-700 dark:text-red-400";

interface Doc {
  mime: string;
  base64: string;
}

export function UsedPage() {
  return (
    <div className="space-y-4">
      <PageHeader title="خرید گوشی کارکرده" />
      <PurchaseForm />
      <Purchases />
    </div>
  );
}

function PurchaseForm() {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const [firstName, setFirstName] = useState("");
  const [lastName, setLastName] = useState("");
  const [nationalCode, setNationalCode] = useState("");
  const [mobile, setMobile] = useState("");
  const [item, setItem] = useState<Item | null>(null);
  const [model, setModel] = useState("");
  const [imei, setImei] = useState("");
  const [grade, setGrade] = useState<Grade>("A");
  const [batteryText, setBatteryText] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [docs, setDocs] = useState<Partial<Record<DocKind, Doc>>>({});
  const [paying, setPaying] = useState(false);
  const { busy, run } = useBusyAction();
  const [formKey, setFormKey] = useState(0);

  const codeBad = nationalCode.trim() !== "" && !isValidNationalCode(nationalCode);
  const imeiBad = imei.trim() !== "" && !isValidImei(imei);
  const battery = typedNumberOr(batteryText, "count", null);
  const ready =
    firstName.trim() !== "" &&
    lastName.trim() !== "" &&
    isValidNationalCode(nationalCode) &&
    mobile.trim().length >= 10 &&
    item !== null &&
    model.trim().length >= 2 &&
    isValidImei(imei) &&
    price !== null &&
    price > 0n &&
    battery !== undefined &&
    docs["id-card"] !== undefined;

  const clear = () => {
    setFirstName("");
    setLastName("");
    setNationalCode("");
    setMobile("");
    setItem(null);
    setModel("");
    setImei("");
    setGrade("A");
    setBatteryText("");
    setPrice(null);
    setDocs({});
    setFormKey((k) => k + 1);
  };

  const confirm = async (lines: Parameters<typeof serializePayments>[0]) => {
    if (price === null || item === null) return;
    await run("buy", async () => {
      const body = {
        firstName: firstName.trim(),
        lastName: lastName.trim(),
        nationalCode: nationalDigits(nationalCode),
        mobile: toLatinDigits(mobile.trim()),
        itemId: item.id,
        model: model.trim(),
        imei: imeiDigits(imei),
        grade,
        battery: battery === null || battery === undefined ? null : Number(battery),
        price: String(price),
        payments: serializePayments(lines),
        docs: DOC_KINDS.filter((k) => docs[k]).map((k) => ({ kind: k, mime: docs[k]!.mime, base64: docs[k]!.base64 })),
      };
      const answer = await submission.attempt<{ invoice: { number: string | number }; registry: Registry | null }>(
        usedPurchaseRequest(body),
        sendKeyed,
      );
      const registered = answer.registry === "registered";
      const registry = answer.registry && answer.registry !== "unknown" ? REGISTRY[answer.registry].label : "استعلام نشد";
      toast(`خرید ثبت شد (فاکتور ${toPersianDigits(answer.invoice.number)})؛ رجیستری: ${registry}`, registered ? "success" : "error");
      setPaying(false);
      clear();
      await usedWritten(qc);
    });
  };

  return (
    <Card title="خرید جدید">
      <div className="grid gap-3 sm:grid-cols-2" key={formKey}>
        <Field label="نام فروشنده">
          <Input value={firstName} onChange={(e) => setFirstName(e.target.value)} />
        </Field>
        <Field label="نام خانوادگی">
          <Input value={lastName} onChange={(e) => setLastName(e.target.value)} />
        </Field>
        <Field label="کد ملی" error={codeBad ? "کد ملی معتبر نیست" : undefined}>
          <Input kind="code" inputMode="numeric" value={nationalCode} onChange={(e) => setNationalCode(e.target.value)} />
        </Field>
        <Field label="موبایل">
          <Input kind="phone" value={mobile} onChange={(e) => setMobile(e.target.value)} />
        </Field>
        <Field label="کالای انبار (گوشی کارکرده)">
          <ItemPicker label="کالای انبار (گوشی کارکرده)" kind="goods" value={item} onChange={setItem} />
        </Field>
        <Field label="مدل دقیق">
          <Input placeholder="iPhone 11 ۶۴ گیگ" value={model} onChange={(e) => setModel(e.target.value)} />
        </Field>
        <Field label="IMEI" error={imeiBad ? "IMEI نامعتبر است" : undefined}>
          <Input kind="code" inputMode="numeric" value={imei} onChange={(e) => setImei(e.target.value)} />
        </Field>
        <Field label="درجه ظاهری">
          <Select value={grade} onChange={(e) => setGrade(e.target.value as Grade)}>
            {GRADES.map((g) => (
              <option key={g} value={g}>
                {GRADE_LABEL[g]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="سلامت باتری (٪)" error={battery === undefined ? "عدد معتبر نیست" : undefined}>
          <Input inputMode="numeric" value={batteryText} onChange={(e) => setBatteryText(e.target.value)} />
        </Field>
        <Field label="قیمت خرید">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
      <DocsFieldset docs={docs} formKey={formKey} onDoc={(kind, doc) => setDocs((held) => ({ ...held, [kind]: doc }))} />
      <ScopeAction className="mt-3" disabled={!ready} onClick={() => setPaying(true)}>
        پرداخت و ثبت خرید
      </ScopeAction>
      {price !== null && (
        <SettlementDialog
          open={paying}
          total={price}
          allowCredit
          title="پرداخت به فروشنده"
          busy={busy !== null}
          onClose={() => setPaying(false)}
          onConfirm={(lines) => void confirm(lines)}
        />
      )}
    </Card>
  );
}

/** The seller's documents, an image or PDF each, read here; the ID card is required. */
function DocsFieldset({ docs, formKey, onDoc }: { docs: Partial<Record<DocKind, Doc>>; formKey: number; onDoc: (kind: DocKind, doc: Doc) => void }) {
  const toast = useToast();
  const attach = async (kind: DocKind, file: File | undefined) => {
    if (!file) return;
    if (!shownDocType(file.type)) {
      toast("فقط تصویر JPEG، PNG، WebP یا PDF پذیرفته می‌شود", "error");
      return;
    }
    try {
      const content = await readFileBase64(file, { maxBytes: DOC_MAX_BYTES, tooBig: "حجم مدرک باید کمتر از ۳ مگابایت باشد" });
      onDoc(kind, { mime: shownDocType(file.type)!, base64: content.base64 });
    } catch (e) {
      toast(errorText(e), "error");
    }
  };

  return (
    <fieldset className="mt-3 space-y-2">
      <legend className="text-sm font-medium">مدارک (تصویر یا PDF، حداکثر ۳ مگابایت)</legend>
      {DOC_KINDS.map((k) => (
        <div key={k} className="flex items-center gap-2 text-sm">
          <label className="flex items-center gap-2">
            <span className="w-24">{DOC_LABEL[k]}</span>
            <FileField
              key={formKey}
              aria-label={DOC_LABEL[k]}
              accept={DOC_TYPES.join(",")}
              onFiles={([file]) => void attach(k, file)}
            />
          </label>
          {docs[k] ? (
            <span className="text-green-700 dark:text-green-400">✓</span>
          ) : (
            k === "id-card" && <span className="text-amber-700 dark:text-amber-400">الزامی</span>
          )}
        </div>
      ))}
    </fieldset>
  );
}

function Purchases() {
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(usedQuery());

  const open = (docId: string) =>
    run(`doc-${docId}`, async () => {
      try {
        const blob = await usedDocBlob(docId);
        // A page made from a blob runs in this program's origin: only images and PDFs are shown.
        const type = shownDocType(blob.type);
        if (!type) throw new Error("این مدرک تصویر یا PDF نیست و باز نمی‌شود");
        const url = URL.createObjectURL(new Blob([blob], { type }));
        if (!window.open(url, "_blank")) throw new Error("پنجره مدرک باز نشد");
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  return (
    <Card title="خریدهای کارکرده">
      <ListView query={list} items={list.data} empty={{ title: "خریدی ثبت نشده", description: "گوشی کارکرده را در «خرید جدید» ثبت کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["تاریخ", "فروشنده", "گوشی", { title: "IMEI", kind: "code" }, "قیمت", "مدارک"]} />
            <tbody>
              {rows.map((p) => (
                <tr key={p.id}>
                  <Td>{formatJalali(p.createdAt, "yyyy/MM/dd")}</Td>
                  <Td>
                    <div>{p.person.displayName}</div>
                    <div className={muted}>
                      کد ملی <Code>{p.nationalCode}</Code>
                    </div>
                  </Td>
                  <Td>
                    <div>
                      <Outside asTyped>{p.device.model}</Outside>
                    </div>
                    <div className={muted}>
                      {joinParts([`درجه ${p.device.grade}`, ...(p.device.battery !== null ? [`باتری ${toPersianDigits(p.device.battery)}٪`] : [])])}
                    </div>
                  </Td>
                  <Td kind="code">{p.device.imei}</Td>
                  <Td>
                    <Money value={p.price} />
                  </Td>
                  <Td>
                    <div className="flex flex-wrap gap-1">
                      {p.docs.map((d) => (
                        <Button key={d.id} size="sm" variant="ghost" loading={busy === `doc-${d.id}`} onClick={() => void open(d.id)}>
                          {DOC_LABEL[d.kind] ?? d.kind}
                        </Button>
                      ))}
                    </div>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

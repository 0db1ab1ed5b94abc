"use client";

import { useState, type Dispatch, type SetStateAction } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, type UseQueryResult } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import {
  Badge,
  type BadgeTone,
  Button,
  Card,
  CodeInput,
  Code,
  EmptyState,
  ErrorState,
  Field,
  Input,
  NumberInput,
  Money,
  PageHeader,
  RecordView,
  ScanBox,
  Select,
  Table,
  Td,
  useToast,
  usePreloadWhenIdle,
  useScanQueue,
  type ScanQueue,
  TableHead,
} from "@/frame/ui";
import { ItemPicker, PersonPicker, type EntityId, type Item, type Person } from "@/shared/lookups";
import { readTypedNumber, toLatinDigits, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { coverText } from "./shared";
import {
  fetchEPrescription,
  insurersQuery,
  prescriptionPreviewQuery,
  verifyPackage,
  type PackageCheck,
  type PrescriptionBody,
  type PrescriptionPreview,
  prescriptionSettlement,
} from "./queries";
import { LazySettleAndPost } from "@/shared/settlement";

interface DrugLine {
  itemId: EntityId;
  name: string;
  qty: string;
  insured: boolean;
}

const RESULT_TONES: Record<string, BadgeTone> = { authentic: "green", suspicious: "red", used: "red", unknown: "amber" };

/** A quantity as typed: Persian digits and "٫" read; its error, or its folded text when it is above zero. */
function readQty(text: string): { error: string } | { text: string | null } {
  const r = readTypedNumber(text, "quantity");
  if (!r.ok) return { error: r.error };
  return { text: r.value !== null && r.value > 0n ? r.text : null };
}

const insuredItem = (item: Item) => {
  const fields = item.customFields as Record<string, unknown> | null | undefined;
  return fields?.insured === true;
};

// The settlement comes once the page is idle, or when first opened.
const PatientSettle = LazySettleAndPost;

export function RxPage() {
  const toast = useToast();
  const [patient, setPatient] = useState<Person | null>(null);
  const [insurerId, setInsurerId] = useState("");
  const [nationalCode, setNationalCode] = useState("");
  const [eCode, setECode] = useState("");
  const [doctor, setDoctor] = useState("");
  const [lines, setLines] = useState<DrugLine[]>([]);
  const [packages, setPackages] = useState<PackageCheck[]>([]);
  const [fetching, setFetching] = useState(false);
  const [settling, setSettling] = useState(false);
  // The settlement stays mounted from its first opening until the prescription is dispensed, so a
  // reopened dialog sends the same request under the same key.
  const [settlement, setSettlement] = useState(false);
  usePreloadWhenIdle(PatientSettle);

  // Each scanned package is checked in turn; a failed check is an error notice.
  const checks = useScanQueue(async (uid) => {
    const check = await verifyPackage(uid);
    setPackages((ps) => [...ps.filter((p) => p.uid !== check.uid), check]);
    if (check.result !== "authentic") toast(`${check.label}: ${check.message}`, "error");
  });

  const foldedCode = toLatinDigits(nationalCode);
  const canFetch = foldedCode.length === 10 && eCode.replace(/\s/g, "").length >= 3 && !fetching;

  const quantities = lines.map((l) => readQty(l.qty));
  const request: PrescriptionBody = {
    personId: patient?.id ?? null,
    insurerId: insurerId || null,
    eCode,
    doctor,
    lines: lines.map((l, i) => {
      const q = quantities[i];
      return { itemId: l.itemId, qty: "text" in q && q.text !== null ? q.text : toLatinDigits(l.qty) };
    }),
    uids: packages.filter((p) => p.result === "authentic").map((p) => p.uid),
  };
  const previewable = lines.length > 0 && quantities.every((q) => "text" in q && q.text !== null);
  const preview = useQuery({
    ...prescriptionPreviewQuery(request),
    enabled: previewable,
    retry: false,
  });
  const shown = previewable ? preview.data ?? null : null;
  const suspicious = packages.some((p) => p.result !== "authentic");
  // A package scanned and not yet checked holds the sale until its answer has come.
  const ready = shown !== null && !suspicious && checks.waiting.length === 0;

  const fetchPrescription = async () => {
    if (!canFetch) return;
    setFetching(true);
    try {
      const reply = await fetchEPrescription({ nationalCode: foldedCode, code: eCode });
      const found = reply.lines.filter((l) => l.item !== null);
      const missing = reply.lines.length - found.length;
      setDoctor(reply.doctor ?? "");
      setLines(found.map((l) => ({ itemId: l.item!.id, name: l.item!.name, qty: String(l.qty), insured: l.item!.insured === true })));
      if (missing > 0) toast(`${toPersianDigits(missing)} قلم نسخه در کالاها یافت نشد (کد IRC)`, "error");
      else toast("نسخه دریافت شد", "success");
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setFetching(false);
    }
  };

  const clearForNext = () => {
    setLines([]);
    setPackages([]);
    setECode("");
    setNationalCode("");
    setDoctor("");
    setPatient(null);
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="پیچیدن نسخه"
        description="نسخه الکترونیک یا دستی، سهم بیمه فقط برای داروهای تحت پوشش، اسکن شناسه رهگیری بسته‌ها"
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <Card title="بیمار و بیمه">
            <div className="grid gap-3 md:grid-cols-2">
              <Field label="بیمار (اختیاری)">
                <PersonPicker label="بیمار (اختیاری)" placeholder="بیمار آزاد" value={patient} onChange={setPatient} />
              </Field>
              <InsurerField insurerId={insurerId} onChange={setInsurerId} />
              <Field label="کد ملی بیمار">
                <CodeInput inputMode="numeric" value={nationalCode} onChange={(e) => setNationalCode(e.target.value)} />
              </Field>
              <div className="flex items-end gap-2">
                <Field label="کد نسخه" className="flex-1">
                  <CodeInput value={eCode} onChange={(e) => setECode(e.target.value)} />
                </Field>
                <Button variant="secondary" disabled={!canFetch} loading={fetching} onClick={() => void fetchPrescription()}>
                  دریافت نسخه
                </Button>
              </div>
              <Field label="پزشک">
                <Input value={doctor} onChange={(e) => setDoctor(e.target.value)} />
              </Field>
            </div>
          </Card>
          <DrugLines lines={lines} setLines={setLines} />
          <PackagesCard checks={checks} packages={packages} setPackages={setPackages} />
        </div>

        <SharesCard
          previewable={previewable}
          preview={preview}
          suspicious={suspicious}
          ready={ready}
          onSettle={() => {
            setSettlement(true);
            setSettling(true);
          }}
        />
      </div>
      {settlement && (
        <PatientSettle
          open={settling && ready}
          onClose={() => setSettling(false)}
          total={serviceRialOrZero(shown?.patient)}
          allowCredit={false}
          title="دریافت سهم بیمار"
          write={prescriptionSettlement(request)}
          success={(answer) => {
            const a = answer as { number?: unknown; invoice?: { number?: unknown } } | null;
            return `نسخه ${toPersianDigits(a?.number ?? "")} پیچیده شد (فاکتور ${toPersianDigits(a?.invoice?.number ?? "")})`;
          }}
          onDone={() => {
            setSettlement(false);
            clearForNext();
          }}
        />
      )}
    </div>
  );
}

/** The insurer of the prescription, among the active ones; free (no insurer) first. */
function InsurerField({ insurerId, onChange }: { insurerId: string; onChange: (id: string) => void }) {
  const insurers = useQuery(insurersQuery());
  const activeInsurers = (insurers.data ?? []).filter((i) => i.isActive);
  return (
    <>
      <Field label="بیمه‌گر">
        <Select value={insurerId} onChange={(e) => onChange(e.target.value)}>
          <option value="">آزاد (بدون بیمه)</option>
          {activeInsurers.map((i) => (
            <option key={i.personId} value={i.personId}>
              {`${i.name} — ${coverText(i.coverBp)}`}
            </option>
          ))}
        </Select>
      </Field>
      {/* Named as the insurers' failure, beside the prescription's other reads. */}
      {insurers.isError && (
        <div className="md:col-span-2">
          <ErrorState message={`بیمه‌گرها: ${errorText(insurers.error)}`} onRetry={() => void insurers.refetch()} />
        </div>
      )}
    </>
  );
}

/** The drugs of the prescription: picked or scanned, each with its count and whether it is insured. */
function DrugLines({ lines, setLines }: { lines: DrugLine[]; setLines: Dispatch<SetStateAction<DrugLine[]>> }) {
  const addItem = (item: Item | null) => {
    if (!item) return;
    setLines((ls) => (ls.some((l) => l.itemId === item.id) ? ls : [...ls, { itemId: item.id, name: item.name, qty: "1", insured: insuredItem(item) }]));
  };
  return (
    <Card title="اقلام">
      <div className="mb-3">
        {/* The picker keeps its value empty: it empties after each drug, scanned or picked, and keeps the focus. */}
        <ItemPicker label="افزودن دارو" placeholder="نام دارو، ژنریک یا IRC…" value={null} onChange={addItem} />
      </div>
      {lines.length === 0 ? (
        <EmptyState title="قلمی اضافه نشده" />
      ) : (
        <Table>
          <TableHead columns={["دارو", "بیمه", "تعداد", ""]} />
          <tbody>
            {lines.map((l, i) => (
              <tr key={l.itemId}>
                <Td>{l.name}</Td>
                <Td>{l.insured ? <Badge tone="green">بیمه‌ای</Badge> : <Badge>آزاد</Badge>}</Td>
                <Td>
                  <NumberInput
                    aria-label={`تعداد ${l.name}`}
                    rule="quantity"
                    wrapperClassName="w-24"
                    text={l.qty}
                    onTextChange={(qty) => setLines((ls) => ls.map((x, j) => (j === i ? { ...x, qty } : x)))}
                  />
                </Td>
                <Td>
                  <Button variant="ghost" size="sm" aria-label={`حذف ${l.name}`} onClick={() => setLines((ls) => ls.filter((_, j) => j !== i))}>
                    <Trash2 className="size-4" aria-hidden />
                  </Button>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

/** The packages' tracking codes scanned, each with the check's answer. */
function PackagesCard({
  checks,
  packages,
  setPackages,
}: {
  checks: ScanQueue;
  packages: PackageCheck[];
  setPackages: Dispatch<SetStateAction<PackageCheck[]>>;
}) {
  return (
    <Card title="اصالت‌سنجی بسته‌ها">
      <ScanBox label="شناسه رهگیری" placeholder="اسکن شناسه روی بسته" action="استعلام" scans={checks} />
      {packages.length > 0 && (
        <ul className="mt-3 space-y-2" aria-label="بسته‌های استعلام‌شده">
          {packages.map((p) => (
            <li key={p.uid} className="flex items-center gap-2 text-sm">
              <Code>{p.uid}</Code>
              <Badge tone={RESULT_TONES[p.result] ?? "amber"}>{p.label}</Badge>
              <button
                type="button"
                className="text-[var(--kelvaro-primary-text)] underline"
                aria-label={`حذف ${p.uid}`}
                onClick={() => setPackages((ps) => ps.filter((x) => x.uid !== p.uid))}
              >
                حذف
              </button>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

/** The shares of the prescription and the way to the patient's payment. */
function SharesCard({
  suspicious,
  ready,
  onSettle,
  ...shares
}: Parameters<typeof SharesView>[0] & { suspicious: boolean; ready: boolean; onSettle: () => void }) {
  return (
    <Card title="سهم بیمه و بیمار">
      <SharesView {...shares} />
      {suspicious && <p className="mt-3 text-sm text-red-700 dark:text-red-400">بسته مشکوک یا تکراری را از فهرست حذف و کنار بگذارید.</p>}
      <Button className="mt-4 w-full" disabled={!ready} onClick={onSettle}>
        دریافت سهم بیمار و ثبت
      </Button>
    </Card>
  );
}

/** The prescription's total with the insurer's and the patient's shares, once the service has priced it. */
function SharesView({ previewable, preview }: { previewable: boolean; preview: UseQueryResult<PrescriptionPreview> }) {
  if (!previewable) return <EmptyState title="اقلام نسخه را وارد کنید" />;
  return (
    <RecordView query={preview}>
      {(shown) => (
        <dl className="space-y-2 text-sm" data-testid="rx-preview">
          <div className="flex justify-between gap-2">
            <dt>جمع نسخه</dt>
            <dd>
              <Money value={shown.total} />
            </dd>
          </div>
          <div className="flex justify-between gap-2">
            <dt>{`سهم بیمه (${coverText(shown.coverBp)} اقلام بیمه‌ای)`}</dt>
            <dd>
              <Money value={shown.insurer} />
            </dd>
          </div>
          <div className="flex justify-between gap-2 border-t border-gray-200 pt-2 font-bold dark:border-gray-700">
            <dt>سهم بیمار</dt>
            <dd>
              <Money value={shown.patient} />
            </dd>
          </div>
        </dl>
      )}
    </RecordView>
  );
}

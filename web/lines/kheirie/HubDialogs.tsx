"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Money, MoneyInput, NumberInput, Select, ViewDialog } from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import {
  foldNumberText,
  formatJalali,
  joinParts,
  readCount,
  readTypedNumber,
  toPersianDigits,
} from "@/framework/value";
import { CHARITY_HUB_KEY } from "./queries";
import {
  NEED_KINDS,
  rial,
  type CharityBeneficiary,
  type CharityProject,
  type Donation,
  type DonationReceipt,
} from "./model";

const WRITES = [CHARITY_HUB_KEY];

export function DonationDialog({
  for: target,
  onClose,
  onReceipt,
}: {
  for: Donation;
  onClose: () => void;
  onReceipt: (r: DonationReceipt) => void;
}) {
  const { sponsorship, project } = target;
  const [person, setPerson] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [amount, setAmount] = useState<bigint | null>(sponsorship ? rial(sponsorship.monthly) : null);
  const donorKnown = sponsorship !== undefined || person !== null || name.trim() !== "";
  const ready = amount !== null && amount > 0n && donorKnown;
  const title = project
    ? `کمک به ${project.title}`
    : sponsorship
      ? `کفالت ${sponsorship.donor} برای ${sponsorship.beneficiary}`
      : "ثبت کمک";
  const body: Record<string, unknown> = {
    personId: sponsorship?.donorId ?? person?.id ?? null,
    projectId: project?.id ?? null,
    sponsorshipId: sponsorship?.id ?? null,
  };
  if (!sponsorship && !person && name.trim() !== "") body.donorName = name.trim();

  return (
    <SettleFormDialog
      title={title}
      submitLabel="دریافت"
      submitDisabled={!ready}
      missing={[!donorKnown && { label: "کمک‌کننده", field: "کمک‌کننده" }, amount === null && "مبلغ"]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      onClose={onClose}
      onDone={(answer) => {
        const a = (answer ?? {}) as Partial<DonationReceipt> & { createdAt?: string };
        onReceipt({
          id: String(a.id ?? ""),
          number: a.number ?? "",
          at: a.createdAt ?? a.at ?? new Date().toISOString(),
          donor: a.donor ?? "",
          purpose: a.purpose ?? "",
          amount: String(a.amount ?? amount ?? ""),
        });
      }}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: "دریافت کمک",
        path: "/kheirie/donations",
        body,
        member: "payments",
        success: (answer) => `رسید ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`,
        invalidate: WRITES,
      }}
    >
      {!sponsorship && (
        <>
          <Field label="کمک‌کننده">
            <PersonPicker label="کمک‌کننده" value={person} onChange={setPerson} />
          </Field>
          {!person && (
            <Field label="یا نام (بدون پرونده)">
              <Input value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
          )}
        </>
      )}
      <Field label="مبلغ">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </SettleFormDialog>
  );
}

export function AidDialog({
  beneficiary,
  projects,
  onClose,
}: {
  beneficiary: CharityBeneficiary;
  projects: CharityProject[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const sources = projects.filter((p) => rial(p.available) > 0n);
  const [kind, setKind] = useState<"cash" | "goods">("cash");
  const [projectId, setProjectId] = useState("");
  const [amount, setAmount] = useState<bigint | null>(rial(beneficiary.monthlyAid) > 0n ? rial(beneficiary.monthlyAid) : null);
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("1");
  const qtyRead = readTypedNumber(qty.trim(), "plainQuantity");
  const goodsReady = item !== null && qtyRead.ok && qtyRead.value !== null && qtyRead.value > 0n;
  const cashReady = amount !== null && amount > 0n;
  const ready = kind === "cash" ? cashReady : goodsReady;
  const base = { beneficiaryId: beneficiary.id, projectId: projectId || null };
  const done = `کمک به ${beneficiary.name} ثبت شد`;

  // Goods from stock: no money changes hands, so no settlement.
  const give = async () => {
    await apiRequest("/kheirie/aid", { method: "POST", body: { ...base, itemId: item?.id, qty: foldNumberText(qty.trim(), false) } });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <SettleFormDialog
      title={`پرداخت کمک — ${beneficiary.name}`}
      submitLabel={kind === "cash" ? "پرداخت" : "ثبت تحویل"}
      submitDisabled={!ready}
      missing={kind === "cash" ? [amount === null && "مبلغ"] : [item === null && "کالا", qty.trim() === "" && "تعداد"]}
      submitDisabledReason={
        kind === "cash"
          ? amount !== null && amount <= 0n
            ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
            : undefined
          : qty.trim() !== "" && !goodsReady && item !== null
            ? { text: "«تعداد» باید بیشتر از صفر باشد", field: "تعداد" }
            : undefined
      }
      onClose={onClose}
      direct={kind === "cash" ? null : give}
      successMessage={done}
      settle={
        kind === "cash"
          ? {
              total: amount ?? 0n,
              allowCredit: false,
              title: `کمک نقدی به ${beneficiary.name}`,
              path: "/kheirie/aid",
              body: base,
              member: "payments",
              success: done,
              invalidate: WRITES,
            }
          : null
      }
    >
      <Field label="نوع کمک">
        <Select data-autofocus value={kind} onChange={(e) => setKind(e.target.value as "cash" | "goods")}>
          <option value="cash">نقدی</option>
          <option value="goods">کالایی</option>
        </Select>
      </Field>
      <Field label="از محل پروژه (اختیاری)">
        <Select value={projectId} onChange={(e) => setProjectId(e.target.value)}>
          <option value="">عمومی</option>
          {sources.map((p) => (
            <option key={p.id} value={p.id}>
              {p.title}
            </option>
          ))}
        </Select>
      </Field>
      {kind === "cash" ? (
        <Field label="مبلغ">
          <MoneyInput value={amount} onValueChange={setAmount} />
        </Field>
      ) : (
        <>
          <Field label="کالا">
            <ItemPicker label="کالا" value={item} onChange={setItem} placeholder="بسته…" />
          </Field>
          <Field label="تعداد">
            <NumberInput text={qty} rule="plainQuantity" onTextChange={(t) => setQty(t)} />
          </Field>
        </>
      )}
    </SettleFormDialog>
  );
}

export function ReceiptDialog({ receipt, onClose }: { receipt: DonationReceipt; onClose: () => void }) {
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={`رسید کمک شماره ${toPersianDigits(receipt.number)}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area space-y-2 text-center">
        <p>{`با سپاس از ${receipt.donor}`}</p>
        <p className="text-2xl font-bold">
          <Money value={receipt.amount} />
        </p>
        <p className="text-sm">{joinParts([`بابت: ${receipt.purpose}`, formatJalali(receipt.at, "d MMMM yyyy")])}</p>
      </div>
    </ViewDialog>
  );
}

export function ProjectDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [title, setTitle] = useState("");
  const [target, setTarget] = useState<bigint | null>(null);
  const ready = title.trim().length >= 2 && target !== null && target > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="پروژه خیریه"
      submitDisabled={!ready}
      missing={[title.trim() === "" && "عنوان", target === null && "مبلغ هدف"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" }
          : target !== null && target <= 0n
            ? { text: "«مبلغ هدف» باید بیشتر از صفر باشد", field: "مبلغ هدف" }
            : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/kheirie/projects", { method: "POST", body: { title: title.trim(), target: target.toString() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="عنوان">
        <Input value={title} onChange={(e) => setTitle(e.target.value)} />
      </Field>
      <Field label="مبلغ هدف">
        <MoneyInput value={target} onValueChange={setTarget} />
      </Field>
    </FormDialog>
  );
}

export function BeneficiaryDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [size, setSize] = useState("1");
  const [need, setNeed] = useState("livelihood");
  const [monthly, setMonthly] = useState<bigint | null>(null);
  const familySize = readCount(size, { min: 1, empty: 1 });
  const ready = person !== null && familySize.ok;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="مددجو"
      submitDisabled={!ready}
      missing={[person === null && "شخص"]}
      successMessage="مددجو ثبت شد"
      onSubmit={async () => {
        if (!ready || !familySize.ok) return false;
        await apiRequest("/kheirie/beneficiaries", {
          method: "PUT",
          body: { personId: person.id, familySize: familySize.value, need, monthlyAid: (monthly ?? 0n).toString() },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="بعد خانوار" error={familySize.ok ? undefined : familySize.error}>
        <Input inputMode="numeric" dir="ltr" value={size} onChange={(e) => setSize(e.target.value)} />
      </Field>
      <Field label="نوع نیاز">
        <Select value={need} onChange={(e) => setNeed(e.target.value)}>
          {NEED_KINDS.map((n) => (
            <option key={n.value} value={n.value}>
              {n.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="کمک ماهانه">
        <MoneyInput value={monthly} onValueChange={setMonthly} />
      </Field>
    </FormDialog>
  );
}

export function SponsorshipDialog({ beneficiaries, onClose }: { beneficiaries: CharityBeneficiary[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [donor, setDonor] = useState<Person | null>(null);
  const [beneficiaryId, setBeneficiaryId] = useState(beneficiaries[0]?.id ?? "");
  const [monthly, setMonthly] = useState<bigint | null>(null);
  const ready = donor !== null && beneficiaryId !== "" && monthly !== null && monthly > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="کفالت ماهانه"
      submitDisabled={!ready}
      missing={[donor === null && "نیکوکار", beneficiaryId === "" && "مددجو", monthly === null && "مبلغ ماهانه"]}
      submitDisabledReason={monthly !== null && monthly <= 0n ? { text: "«مبلغ ماهانه» باید بیشتر از صفر باشد", field: "مبلغ ماهانه" } : undefined}
      successMessage="کفالت ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/kheirie/sponsorships", {
          method: "POST",
          body: { donorId: donor.id, beneficiaryId, monthly: monthly.toString() },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="نیکوکار">
        <PersonPicker label="نیکوکار" value={donor} onChange={setDonor} />
      </Field>
      <Field label="مددجو">
        <Select value={beneficiaryId} onChange={(e) => setBeneficiaryId(e.target.value)}>
          {beneficiaries.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="مبلغ ماهانه">
        <MoneyInput value={monthly} onValueChange={setMonthly} />
      </Field>
    </FormDialog>
  );
}

"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, Money, useFormState, ViewDialog } from "@/frame/ui";
import { type Item, itemField, type Person, personField } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import {
  foldNumberText,
  formatJalali,
  joinParts,
  readCount,
  readTypedNumber,
  serviceRialOrZero,
  toPersianDigits,
} from "@/framework/value";
import {
  type AidBase,
  createCharityProject,
  createSponsorship,
  giveGoodsAid,
  saveBeneficiary,
  donationSettlement,
  cashAidSettlement,
} from "./queries";
import { NEED_KINDS, type CharityBeneficiary, type CharityProject, type Donation, type DonationReceipt } from "./model";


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
  const form = useFormState(() => ({
    person: null as Person | null,
    name: "",
    amount: (sponsorship ? serviceRialOrZero(sponsorship.monthly) : null) as bigint | null,
  }));
  const { person, name, amount } = form.values;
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
        write: donationSettlement(body),
        success: (answer) => `رسید ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`,
      }}
      form={form}
      fields={[
        personField<typeof form.values>("person", { label: "کمک‌کننده", hidden: !!sponsorship }),
        { kind: "text", name: "name", label: "یا نام (بدون پرونده)", hidden: !!sponsorship || person !== null },
        { kind: "money", name: "amount", label: "مبلغ" },
      ]}
    />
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
  const sources = projects.filter((p) => serviceRialOrZero(p.available) > 0n);
  const form = useFormState(() => ({
    kind: "cash" as string,
    projectId: "",
    amount: (serviceRialOrZero(beneficiary.monthlyAid) > 0n ? serviceRialOrZero(beneficiary.monthlyAid) : null) as bigint | null,
    item: null as Item | null,
    qty: "1",
  }));
  const { kind, projectId, amount, item, qty } = form.values;
  const qtyRead = readTypedNumber(qty.trim(), "plainQuantity");
  const goodsReady = item !== null && qtyRead.ok && qtyRead.value !== null && qtyRead.value > 0n;
  const cashReady = amount !== null && amount > 0n;
  const ready = kind === "cash" ? cashReady : goodsReady;
  const base: AidBase = { beneficiaryId: beneficiary.id, projectId: projectId || null };
  const done = `کمک به ${beneficiary.name} ثبت شد`;

  // Goods from stock: no money changes hands, so no settlement.
  const give = async () => {
    await giveGoodsAid(qc, { ...base, itemId: item?.id, qty: foldNumberText(qty.trim(), false) });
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
              write: cashAidSettlement(base),
              success: done,
            }
          : null
      }
      form={form}
      fields={[
        {
          kind: "select",
          name: "kind",
          label: "نوع کمک",
          autoFocus: true,
          options: [
            { value: "cash", label: "نقدی" },
            { value: "goods", label: "کالایی" },
          ],
        },
        {
          kind: "select",
          name: "projectId",
          label: "از محل پروژه (اختیاری)",
          placeholder: "عمومی",
          options: sources.map((p) => ({ value: p.id, label: p.title })),
        },
        { kind: "money", name: "amount", label: "مبلغ", hidden: kind !== "cash" },
        itemField<typeof form.values>("item", { label: "کالا", placeholder: "بسته…", hidden: kind === "cash" }),
        { kind: "number", name: "qty", label: "تعداد", rule: "plainQuantity", hidden: kind === "cash" },
      ]}
    />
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
  const form = useFormState({ title: "", target: null as bigint | null });
  const { title, target } = form.values;
  // A target of 0 is a target entered: a project raising without a goal.
  const ready = title.trim().length >= 2 && target !== null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="پروژه خیریه"
      submitDisabled={!ready}
      missing={[title.trim() === "" && "عنوان", target === null && "مبلغ هدف"]}
      submitDisabledReason={
        title.trim().length === 1 ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" } : undefined
      }
      successMessage={null}
      onSubmit={async () => {
        if (!ready) return false;
        await createCharityProject(qc, { title: title.trim(), target: target.toString() });
      }}
      form={form}
      fields={[
        { kind: "text", name: "title", label: "عنوان" },
        { kind: "money", name: "target", label: "مبلغ هدف" },
      ]}
    />
  );
}

export function BeneficiaryDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ person: null as Person | null, size: "1", need: "livelihood", monthly: null as bigint | null });
  const { person, size, need, monthly } = form.values;
  // Empty is one; 0 is refused with its reason, never stored as one.
  const familySize = readCount(size, { min: 0, empty: 1 });
  const noFamily = familySize.ok && familySize.value < 1;
  const ready = person !== null && familySize.ok && !noFamily;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="مددجو"
      submitDisabled={!ready}
      missing={[person === null && "شخص"]}
      submitDisabledReason={noFamily ? { text: "«بعد خانوار» دست‌کم ۱ است", field: "بعد خانوار" } : undefined}
      successMessage="مددجو ثبت شد"
      onSubmit={async () => {
        if (!ready || !familySize.ok || noFamily) return false;
        await saveBeneficiary(qc, { personId: person.id, familySize: familySize.value, need, monthlyAid: (monthly ?? 0n).toString() });
      }}
      form={form}
      fields={[
        personField<typeof form.values>("person", { label: "شخص" }),
        { kind: "number", name: "size", label: "بعد خانوار", rule: "count" },
        { kind: "select", name: "need", label: "نوع نیاز", options: NEED_KINDS },
        { kind: "money", name: "monthly", label: "کمک ماهانه" },
      ]}
    />
  );
}

export function SponsorshipDialog({ beneficiaries, onClose }: { beneficiaries: CharityBeneficiary[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ donor: null as Person | null, beneficiaryId: beneficiaries[0]?.id ?? "", monthly: null as bigint | null });
  const { donor, beneficiaryId, monthly } = form.values;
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
        await createSponsorship(qc, { donorId: donor.id, beneficiaryId, monthly: monthly.toString() });
      }}
      form={form}
      fields={[
        personField<typeof form.values>("donor", { label: "نیکوکار" }),
        { kind: "select", name: "beneficiaryId", label: "مددجو", options: beneficiaries.map((b) => ({ value: b.id, label: b.name })) },
        { kind: "money", name: "monthly", label: "مبلغ ماهانه" },
      ]}
    />
  );
}

"use client";

import { useEffect, useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { CALENDARS, LOCALES, formatDateIntl, formatIsoJalali, normalizeRegional, toPersianDigits, type CalendarKey, type LocaleKey } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  ScopeAction,
  SaveAction,
  Card,
  CodeInput,
  DateInput,
  Field,
  Input,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  cn,
  useToast,
  useBusyAction,
  Form,
  ListView,
  QueryError,
  Check,
  TableHead,
  RefusalScope,
  useRefusalScope,
} from "@/frame/ui";
import { DeviceHardwareCard } from "@/devices-pos/hardware";
import { useOpenNewBusiness } from "@/tools/shared";
import { tenantUpdate, vatPercentToBp, type SettingsForm } from "./body";
import { ArchetypesCard } from "./ArchetypesCard";
import { addTaxRate, taxRateAdded, taxRatesQuery, clearDemoData, inviteMember, type MemberChange, membersQuery, membersWritten, tenantWritten, rolesQuery, updateMember, updateTenant } from "./queries";


const EMPTY: SettingsForm = {
  name: "", legalName: "", nationalId: "", economicCode: "", phone: "", address: "", postalCode: "",
  mode: "simple", vatEnabled: false, roundStep: 0n, costingMethod: "moving-average", allowNegativeStock: false, regional: normalizeRegional(null),
};

function TaxRatesCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const [fromDate, setFromDate] = useState<string | null>(null);
  const [percent, setPercent] = useState("10");
  const rates = useQuery(taxRatesQuery());
  const add = useMutation({
    mutationFn: () => addTaxRate({ fromDate, rateBp: vatPercentToBp(percent) }),
    onSuccess: () => { toast("ثبت شد", "success"); void taxRateAdded(qc); },
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <Card title="نرخ ارزش افزوده (تاریخ‌دار)">
      <ListView query={rates} items={rates.data} empty={{ title: "نرخی ثبت نشده", description: can("tax.manage") ? "نرخ و تاریخ شروع آن را در زیر ثبت کنید" : undefined }}>
        {(list) => (
          <ul className="text-sm">
            {list.map((r) => (
              <li key={r.id}>از تاریخ {formatIsoJalali(r.fromDate)}: {toPersianDigits(String(Number(r.rateBp) / 100))}٪</li>
            ))}
          </ul>
        )}
      </ListView>
      {can("tax.manage") && (
        <div className="mt-2 flex flex-wrap items-end gap-2">
          <Field label="از تاریخ"><DateInput value={fromDate} onValueChange={setFromDate} /></Field>
          <Field label="درصد"><NumberInput text={percent} rule="percent" onTextChange={(t) => setPercent(t)} /></Field>
          <ScopeAction disabled={!fromDate} loading={add.isPending} onClick={() => add.mutate()}>ثبت</ScopeAction>
        </div>
      )}
    </Card>
  );
}

function MembersCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const manage = can("users.manage");
  const members = useQuery(membersQuery());
  const roles = useQuery(rolesQuery());
  const [mobile, setMobile] = useState("");
  const [fullName, setFullName] = useState("");
  const [roleId, setRoleId] = useState("");
  const reload = () => membersWritten(qc);
  const patch = useMutation({
    mutationFn: ({ id, body }: { id: string; body: MemberChange }) => updateMember(id, body),
    onSuccess: () => void reload(),
    onError: (e) => toast(errorText(e), "error"),
  });
  const addMember = useMutation({
    mutationFn: () => {
      const role = roleId || roles.data?.find((r) => r.name === "فروشنده")?.id;
      return inviteMember({ mobile: mobile.trim(), fullName: fullName.trim(), roleId: role });
    },
    onSuccess: () => {
      toast("کاربر اضافه شد؛ با موبایل خود وارد شود", "success");
      setMobile(""); setFullName(""); setRoleId("");
      void reload();
    },
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <Card title="کاربران و دسترسی‌ها">
      {/* Without the roles no role can be changed or given: say so beside the users. */}
      {manage && <QueryError query={roles} />}
      <ListView query={members} items={members.data} empty={{ title: "کاربری نیست" }}>
        {(list) => (
          <Table>
            <TableHead columns={["نام", "موبایل", "نقش", ""]} />
            <tbody>
              {list.map((m) => (
                <tr key={m.id} className={cn(!m.isActive && "opacity-50")}>
                  <Td>{m.user?.fullName}</Td>
                  <Td kind="phone">{m.user?.mobile ?? ""}</Td>
                  <Td>
                    {manage ? (
                      <Select aria-label={`نقش ${m.user?.fullName ?? "—"}`} value={m.role?.id ?? ""} onChange={(e) => patch.mutate({ id: m.id, body: { roleId: e.target.value } })}>
                        {(roles.data ?? []).map((r) => <option key={r.id} value={r.id}>{r.name}</option>)}
                      </Select>
                    ) : <Badge>{m.role?.name}</Badge>}
                  </Td>
                  <Td>
                    {manage && (
                      <Button size="sm" variant="secondary" onClick={() => patch.mutate({ id: m.id, body: { isActive: !m.isActive } })}>
                        {m.isActive ? "غیرفعال" : "فعال"}
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {manage && (
        <Form className="mt-3 flex flex-wrap items-end gap-2" onSubmit={(e) => { e.preventDefault(); addMember.mutate(); }}>
          <Field label="موبایل"><CodeInput required value={mobile} onChange={(e) => setMobile(e.target.value)} /></Field>
          <Field label="نام"><Input value={fullName} onChange={(e) => setFullName(e.target.value)} /></Field>
          <Field label="نقش">
            <Select value={roleId} onChange={(e) => setRoleId(e.target.value)}>
              <option value="">فروشنده</option>
              {(roles.data ?? []).filter((r) => r.name !== "فروشنده").map((r) => <option key={r.id} value={r.id}>{r.name}</option>)}
            </Select>
          </Field>
          <Button type="submit" loading={addMember.isPending}>افزودن کاربر</Button>
        </Form>
      )}
    </Card>
  );
}

function DemoCard() {
  const openBusiness = useOpenNewBusiness();
  const { busy, run } = useBusyAction();
  const clear = async () => {
    if (!window.confirm("داده نمونه حذف و کار با یک کسب‌وکار خالی شروع شود؟")) return;
    await run("clear", async () => {
      const reply = await clearDemoData();
      openBusiness(reply.tenantId, "داده نمونه حذف شد؛ کسب‌وکار خالی آماده است");
    });
  };
  return (
    <Card title="داده نمونه">
      <p className="mb-3 text-sm">
        این کسب‌وکار با داده نمونه پر شده است. وقتی آماده شروع کار واقعی شدید، یک کسب‌وکار خالی با همین صنف و نام ساخته و نسخه نمونه بایگانی می‌شود. هر داده واقعی که اینجا ثبت کرده‌اید به کسب‌وکار جدید منتقل نمی‌شود.
      </p>
      <Button variant="danger" loading={busy !== null} onClick={() => void clear()}>حذف داده نمونه و شروع کار واقعی</Button>
    </Card>
  );
}

export function SettingsPage() {
  const { tenant, tenantId, can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const manage = can("settings.manage");
  const [form, setForm] = useState<SettingsForm>(EMPTY);
  const t = tenant?.tenant;
  useEffect(() => {
    if (!t) return;
    const s = (t.settings ?? {}) as Partial<typeof t.settings>;
    setForm({
      name: t.name ?? "", legalName: t.legalName ?? "", nationalId: t.nationalId ?? "", economicCode: t.economicCode ?? "",
      phone: s.contact?.phone ?? "", address: s.contact?.address ?? "", postalCode: s.contact?.postalCode ?? "",
      mode: t.mode, vatEnabled: !!s.tax?.vatEnabled,
      roundStep: /^\d+$/.test(String(s.sales?.roundStep ?? "")) ? BigInt(s.sales!.roundStep) : 0n,
      costingMethod: s.inventory?.costingMethod || "moving-average", allowNegativeStock: !!s.inventory?.allowNegativeStock,
      regional: normalizeRegional(s.regional),
    });
  }, [t]);
  const save = useMutation({
    mutationFn: () => updateTenant(tenantUpdate(form, t)),
    onSuccess: () => {
      toast("تنظیمات ذخیره شد", "success");
      if (tenantId) void tenantWritten(qc, tenantId);
    },
    onError: (e) => toast(errorText(e), "error"),
  });
  const set = <K extends keyof SettingsForm>(k: K, v: SettingsForm[K]) => setForm((f) => ({ ...f, [k]: v }));
  const text = (k: "name" | "legalName" | "nationalId" | "economicCode" | "phone" | "postalCode" | "address", label: string, code = false) => (
    <Field label={label}>
      {code
        ? <CodeInput disabled={!manage} value={form[k]} onChange={(e) => set(k, e.target.value)} />
        : <Input disabled={!manage} value={form[k]} onChange={(e) => set(k, e.target.value)} />}
    </Field>
  );
  const demo = (t?.settings as { demo?: { loadedAt?: string } } | undefined)?.demo?.loadedAt;
  // The header's save sends the business's three cards; the cards below them save on their own.
  const business = useRefusalScope();

  return (
    <div className="space-y-4">
      <PageHeader title="تنظیمات" actions={manage ? <SaveAction loading={save.isPending} sends={business} onClick={() => save.mutate()}>ذخیره</SaveAction> : undefined} />
      <div className="grid gap-4 lg:grid-cols-2">
        <RefusalScope scope={business}>
          <Card title="اطلاعات کسب‌وکار">
            <div data-page-focus className="grid gap-2 sm:grid-cols-2">
              {text("name", "نام تجاری")}
              {text("legalName", "نام حقوقی")}
              {text("nationalId", "شناسه/کد ملی", true)}
              {text("economicCode", "کد اقتصادی", true)}
              {text("phone", "تلفن", true)}
              {text("postalCode", "کد پستی", true)}
              {text("address", "نشانی")}
              <Field label="حالت کاربری">
                <Select disabled={!manage} value={form.mode} onChange={(e) => set("mode", e.target.value)}>
                  <option value="simple">ساده (بدون اصطلاحات حسابداری)</option>
                  <option value="accountant">حسابدار</option>
                </Select>
              </Field>
            </div>
          </Card>
          <Card title="فروش، مالیات و انبار">
            <div className="space-y-2">
              <Check label="مشمول مالیات بر ارزش افزوده هستم" disabled={!manage} checked={form.vatEnabled} onCheckedChange={(on) => set("vatEnabled", on)} />
              <Field label="گردکردن مبلغ فاکتور فروش به">
                <MoneyInput disabled={!manage} value={form.roundStep} onValueChange={(v) => set("roundStep", v)} />
              </Field>
              <p className="text-xs text-gray-600 dark:text-gray-400">مثلاً ۱۰٬۰۰۰ ریال؛ صفر = بدون گردکردن</p>
              <Field label="روش ارزش‌گذاری موجودی">
                <Select disabled={!manage} value={form.costingMethod} onChange={(e) => set("costingMethod", e.target.value)}>
                  <option value="moving-average">میانگین موزون متحرک</option>
                  <option value="fifo">اولین صادره از اولین وارده (FIFO)</option>
                </Select>
              </Field>
              <Check label="اجازه فروش بیش از موجودی (موجودی منفی)" disabled={!manage} checked={form.allowNegativeStock} onCheckedChange={(on) => set("allowNegativeStock", on)} />
            </div>
          </Card>
          <Card title="زبان و تقویم">
            <div className="space-y-2">
              <Field label="تقویم دوم نمایش">
                <Select disabled={!manage} value={form.regional.calendar} onChange={(e) => set("regional", { ...form.regional, calendar: e.target.value as CalendarKey })}>
                  {Object.entries(CALENDARS).map(([k, c]) => <option key={k} value={k}>{k === "jalali" ? "فقط شمسی" : c.label}</option>)}
                </Select>
              </Field>
              <p className="text-xs text-gray-600 dark:text-gray-400">تاریخ رسمی اسناد، دفاتر و مودیان همیشه شمسی است؛ این تاریخ در کنار آن در داشبورد و چاپ فاکتور می‌آید</p>
              <Field label="زبان تاریخ و اعداد چاپ">
                <Select disabled={!manage} value={form.regional.locale} onChange={(e) => set("regional", { ...form.regional, locale: e.target.value as LocaleKey })}>
                  {Object.entries(LOCALES).map(([k, l]) => <option key={k} value={k}>{l.name}</option>)}
                </Select>
              </Field>
              <p className="text-sm">نمونه: {formatDateIntl(new Date(), form.regional)}</p>
            </div>
          </Card>
        </RefusalScope>
        <TaxRatesCard />
        {can("users.read") && <MembersCard />}
        <DeviceHardwareCard />
        {tenant?.archetypeChoice && manage && <ArchetypesCard />}
        {demo && tenant?.me.role === "مالک" && <DemoCard />}
      </div>
    </div>
  );
}

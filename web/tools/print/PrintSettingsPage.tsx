"use client";

import { useEffect, useMemo, useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, CodeOption, Field, Input, PageHeader, RecordView, ScrollBox, Select, useToast, useRegional, Check } from "@/frame/ui";
import { InvoicePrintView, type PrintBusiness, type PrintTemplate, type PrintTemplateConfig } from "@/documents/print";
import { printTemplateKeys, printTemplatesQuery } from "@/documents/print/queries";
import { sampleInvoice } from "./sample";
import { printTemplateSaved, savePrintTemplate, type PrintKind } from "./api";

type Kind = PrintKind;
/** The same key the invoice print page reads its templates under. */
export const printTemplatesKey = (kind: Kind) => printTemplateKeys.kind(kind);

/** The template a kind edits: the default one, else the first, else none. */
export function editedTemplate(list: readonly PrintTemplate[] | undefined): PrintTemplate | undefined {
  return (list ?? []).find((t) => t.isDefault) ?? list?.[0];
}

export function PrintSettingsPage() {
  const { can, tenant } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const [kind, setKind] = useState<Kind>("invoice");
  const [config, setConfig] = useState<PrintTemplateConfig>({});
  const templates = useQuery(printTemplatesQuery(kind));
  const current = editedTemplate(templates.data);
  useEffect(() => {
    if (templates.data) setConfig({ ...(editedTemplate(templates.data)?.config ?? {}) });
  }, [templates.data]);

  const save = useMutation({
    mutationFn: () =>
      savePrintTemplate({ ...(current ? { id: current.id } : {}), kind, name: current?.name ?? "پیش‌فرض", config, isDefault: true }),
    onSuccess: () => { toast("قالب ذخیره شد", "success"); void printTemplateSaved(qc, kind); },
    onError: (e) => toast(errorText(e), "error"),
  });

  const t = tenant?.tenant;
  const business: PrintBusiness = {
    name: t?.name ?? "", legalName: t?.legalName ?? "", economicCode: t?.economicCode ?? "",
    phone: t?.settings?.contact?.phone ?? "", address: t?.settings?.contact?.address ?? "",
  };
  const { timeZone } = useRegional();
  const sample = useMemo(() => sampleInvoice(new Date(), timeZone), [timeZone]);
  const set = (patch: Partial<PrintTemplateConfig>) => setConfig((c) => ({ ...c, ...patch }));

  return (
    <div className="space-y-4">
      <PageHeader title="قالب چاپ" actions={can("settings.manage") ? (
        <Button loading={save.isPending} disabled={!templates.data} onClick={() => save.mutate()}>ذخیره قالب</Button>
      ) : undefined} />
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <div className="space-y-3">
            <Field label="نوع">
              <Select value={kind} onChange={(e) => setKind(e.target.value as Kind)}>
                <CodeOption value="invoice" label="فاکتور" code="A4" codeAfter />
                <option value="receipt">رسید حرارتی ۸۰ میلی‌متری</option>
              </Select>
            </Field>
            <RecordView query={templates}>
              {() => (
                <>
                  <Field label="سربرگ"><Input value={config.header ?? ""} placeholder="مثلاً: به نام خدا" onChange={(e) => set({ header: e.target.value })} /></Field>
                  <Field label="پانویس">
                    <Input value={config.footer ?? ""} placeholder="مثلاً: کالای فروخته‌شده تا ۷ روز تعویض می‌شود" onChange={(e) => set({ footer: e.target.value })} />
                  </Field>
                  {kind === "invoice" && (
                    <>
                      <Field label="اندازه قلم">
                        <Select value={String(config.fontScale ?? 1)} onChange={(e) => set({ fontScale: Number(e.target.value) })}>
                          <option value="0.9">کوچک</option>
                          <option value="1">معمولی</option>
                          <option value="1.15">بزرگ</option>
                        </Select>
                      </Field>
                      <Check label="نمایش شناسه مالیاتی کالا" checked={config.showTaxId !== false} onCheckedChange={(on) => set({ showTaxId: on })} />
                      <Check label="محل امضا" checked={config.showSignatures !== false} onCheckedChange={(on) => set({ showSignatures: on })} />
                    </>
                  )}
                </>
              )}
            </RecordView>
          </div>
        </Card>
        <Card title="پیش‌نمایش (داده نمونه)">
          <ScrollBox label="پیش‌نمایش" className="overflow-auto bg-white p-2 text-black">
            <InvoicePrintView inv={sample} business={business} size={kind === "invoice" ? "a4" : "80"} config={config} />
          </ScrollBox>
        </Card>
      </div>
    </div>
  );
}

"use client";

import { useQueryClient } from "@tanstack/react-query";
import { readTypedNumber, toggleInList } from "@/framework/value";
import { Check, FormDialog, useFormState } from "@/frame/ui";
import { OneTimeSecret, type OneTimeSecretProps } from "./OneTimeSecret";
import { PUBLIC_KEY_SCOPES, isWebhookUrl, splitOrigins, type IntegrationsCatalog } from "./vocabulary";
import { createApiKey, createWebhook } from "./queries";

/** A set of choices under one caption, each a check box; `chosen` in the order they were ticked. */
function CheckChoices({
  legend,
  options,
  chosen,
  onChange,
}: {
  legend: string;
  options: readonly (readonly [string, string])[];
  chosen: readonly string[];
  onChange: (chosen: string[]) => void;
}) {
  return (
    <fieldset>
      <legend className="text-sm font-medium">{legend}</legend>
      <div className="flex flex-wrap gap-3">
        {options.map(([value, label]) => (
          <Check
            key={value}
            className="flex items-center gap-1 text-sm"
            label={label}
            checked={chosen.includes(value)}
            onCheckedChange={() => onChange(toggleInList(chosen, value))}
          />
        ))}
      </div>
    </fieldset>
  );
}

/** A new key starts with the read scopes a shop site needs. */
const DEFAULT_SCOPES = ["products:read", "stock:read", "prices:read"];

type KeyKind = "secret" | "public";

export function NewKeyDialog({
  open,
  catalog,
  onClose,
  onCreated,
}: {
  open: boolean;
  catalog: IntegrationsCatalog;
  onClose: () => void;
  onCreated: (created: { token: string; kind: string }) => void;
}) {
  const queryClient = useQueryClient();
  const form = useFormState({ name: "", kind: "secret" as KeyKind, scopes: DEFAULT_SCOPES, origins: "", rate: "120" });
  const { name, kind, scopes, rate } = form.values;
  const chooseKind = (k: KeyKind) =>
    form.patch(k === "public" ? { kind: k, scopes: scopes.filter((x) => PUBLIC_KEY_SCOPES.includes(x)) } : { kind: k });
  const rateValue = readTypedNumber(rate, "count");
  const shown = Object.entries(catalog.scopes).filter(([s]) => kind === "secret" || PUBLIC_KEY_SCOPES.includes(s));
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="کلید API جدید"
      submitLabel="ساخت"
      successMessage={null}
      submitDisabled={name.trim().length < 2 || scopes.length === 0 || !rateValue.ok || rateValue.value === null}
      missing={[name.trim() === "" && "نام", scopes.length === 0 && "دسترسی‌ها", rate.trim() === "" && "حداکثر درخواست در دقیقه"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : !rateValue.ok
            ? { text: "«حداکثر درخواست در دقیقه» را اصلاح کنید", field: "حداکثر درخواست در دقیقه" }
            : undefined
      }
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        {
          kind: "custom",
          key: "kind",
          render: () => (
            <fieldset>
              <legend className="text-sm font-medium">نوع</legend>
              <label className="me-4 inline-flex items-center gap-1 text-sm">
                <input type="radio" name="key-kind" checked={kind === "secret"} onChange={() => chooseKind("secret")} />
                محرمانه (سرور سایت)
              </label>
              <label className="inline-flex items-center gap-1 text-sm">
                <input type="radio" name="key-kind" checked={kind === "public"} onChange={() => chooseKind("public")} />
                عمومی (مرورگر، فقط‌خواندنی)
              </label>
            </fieldset>
          ),
        },
        { kind: "code", name: "origins", label: "دامنه‌های مجاز", hint: "مثلاً https://shop.example.com — با فاصله جدا کنید", hidden: kind !== "public" },
        {
          kind: "custom",
          key: "scopes",
          render: (f) => (
            <CheckChoices legend="دسترسی‌ها" options={shown} chosen={f.values.scopes} onChange={(scopes) => f.set("scopes", scopes)} />
          ),
        },
        { kind: "number", name: "rate", label: "حداکثر درخواست در دقیقه", rule: "count" },
      ]}
      onSubmit={async (v) => {
        if (!rateValue.ok || rateValue.value === null) return false;
        const body = {
          name: v.name.trim(),
          kind: v.kind,
          scopes: v.scopes,
          allowedOrigins: v.kind === "public" ? splitOrigins(v.origins) : [],
          rateLimitPerMin: Number(rateValue.value),
        };
        const reply = await createApiKey(queryClient, body);
        onCreated({ token: reply.token, kind: reply.kind });
      }}
    />
  );
}

export function NewHookDialog({
  open,
  catalog,
  onClose,
  onSecret,
}: {
  open: boolean;
  catalog: IntegrationsCatalog;
  onClose: () => void;
  onSecret: (secret: string) => void;
}) {
  const queryClient = useQueryClient();
  const form = useFormState({ url: "", events: ["order.created"], description: "" });
  const { url, events } = form.values;
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="وب‌هوک جدید"
      submitLabel="ثبت"
      successMessage={null}
      submitDisabled={!isWebhookUrl(url) || events.length === 0}
      missing={[url.trim() === "" && "نشانی دریافت (https)", events.length === 0 && "رویدادها"]}
      submitDisabledReason={
        url.trim() !== "" && !isWebhookUrl(url)
          ? { text: "نشانی باید با https:// یا http:// شروع شود", field: "نشانی دریافت (https)" }
          : undefined
      }
      form={form}
      fields={[
        { kind: "code", name: "url", label: "نشانی دریافت (https)" },
        {
          kind: "custom",
          key: "events",
          render: (f) => (
            <CheckChoices legend="رویدادها" options={Object.entries(catalog.events)} chosen={f.values.events} onChange={(events) => f.set("events", events)} />
          ),
        },
        { kind: "text", name: "description", label: "توضیح" },
      ]}
      onSubmit={async (v) => {
        const reply = await createWebhook(queryClient, { url: v.url, events: v.events, description: v.description });
        if (reply?.secret) onSecret(reply.secret);
      }}
    />
  );
}

/** The one-time secret, kept mounted and opened with `open` once its secret is there. */
export function SecretDialog({ open: _open, ...props }: OneTimeSecretProps & { open: boolean }) {
  return <OneTimeSecret {...props} />;
}

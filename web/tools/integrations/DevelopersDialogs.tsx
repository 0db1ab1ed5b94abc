"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { filterNumberText, readTypedNumber, toggleInList } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input } from "@/frame/ui";
import { OneTimeSecret, type OneTimeSecretProps } from "./OneTimeSecret";
import { PUBLIC_KEY_SCOPES, isWebhookUrl, splitOrigins, type IntegrationsCatalog } from "./vocabulary";
import { HOOKS, KEYS } from "./queries";

/** A new key starts with the read scopes a shop site needs. */
const DEFAULT_SCOPES = ["products:read", "stock:read", "prices:read"];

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
  const [name, setName] = useState("");
  const [kind, setKind] = useState<"secret" | "public">("secret");
  const [scopes, setScopes] = useState<string[]>(DEFAULT_SCOPES);
  const [origins, setOrigins] = useState("");
  const [rate, setRate] = useState("120");
  const chooseKind = (k: "secret" | "public") => {
    setKind(k);
    if (k === "public") setScopes((s) => s.filter((x) => PUBLIC_KEY_SCOPES.includes(x)));
  };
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
        onSubmit={async () => {
          if (!rateValue.ok || rateValue.value === null) return false;
          const body = { name: name.trim(), kind, scopes, allowedOrigins: kind === "public" ? splitOrigins(origins) : [], rateLimitPerMin: Number(rateValue.value) };
          const reply = await apiRequest<{ token: string; kind: string }>("/integrations/api-keys", { method: "POST", body });
          await queryClient.invalidateQueries({ queryKey: KEYS });
          onCreated({ token: reply.token, kind: reply.kind });
        }}
      >
        <div className="space-y-3">
          <Field label="نام">
            <Input value={name} onChange={(e) => setName(e.target.value)} />
          </Field>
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
          {kind === "public" && (
            <Field label="دامنه‌های مجاز" hint="مثلاً https://shop.example.com — با فاصله جدا کنید">
              <CodeInput value={origins} onChange={(e) => setOrigins(e.target.value)} />
            </Field>
          )}
          <fieldset>
            <legend className="text-sm font-medium">دسترسی‌ها</legend>
            <div className="flex flex-wrap gap-3">
              {shown.map(([scope, label]) => (
                <label key={scope} className="flex items-center gap-1 text-sm">
                  <input type="checkbox" checked={scopes.includes(scope)} onChange={() => setScopes((s) => toggleInList(s, scope))} />
                  {label}
                </label>
              ))}
            </div>
          </fieldset>
          <Field label="حداکثر درخواست در دقیقه">
            <Input dir="ltr" inputMode="numeric" value={rate} onChange={(e) => setRate(filterNumberText(e.target.value))} />
          </Field>
        </div>
      </FormDialog>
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
  const [url, setUrl] = useState("");
  const [events, setEvents] = useState<string[]>(["order.created"]);
  const [description, setDescription] = useState("");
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
        onSubmit={async () => {
          const reply = await apiRequest<{ secret?: string | null }>("/integrations/webhooks", { method: "POST", body: { url, events, description } });
          await queryClient.invalidateQueries({ queryKey: HOOKS });
          if (reply?.secret) onSecret(reply.secret);
        }}
      >
        <div className="space-y-3">
          <Field label="نشانی دریافت (https)">
            <CodeInput value={url} onChange={(e) => setUrl(e.target.value)} />
          </Field>
          <fieldset>
            <legend className="text-sm font-medium">رویدادها</legend>
            <div className="flex flex-wrap gap-3">
              {Object.entries(catalog.events).map(([event, text]) => (
                <label key={event} className="flex items-center gap-1 text-sm">
                  <input type="checkbox" checked={events.includes(event)} onChange={() => setEvents((s) => toggleInList(s, event))} />
                  {text}
                </label>
              ))}
            </div>
          </fieldset>
          <Field label="توضیح">
            <Input value={description} onChange={(e) => setDescription(e.target.value)} />
          </Field>
        </div>
      </FormDialog>
  );
}

/** The one-time secret, kept mounted and opened with `open` once its secret is there. */
export function SecretDialog({ open: _open, ...props }: OneTimeSecretProps & { open: boolean }) {
  return <OneTimeSecret {...props} />;
}

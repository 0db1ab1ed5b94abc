"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { publicBase } from "@/frame/platform";
import { Badge, Button, Card, Code, Field, Input, ListView, LoadingState, PageHeader, Select, Table, TableHead, Td, Textarea, useToast, useBusyAction, Check } from "@/frame/ui";
import { formatJalali, toggleInList } from "@/framework/value";
import { PublicShell } from "@/tools/public";
import { CodeBlock } from "@/tools/integrations/CodeBlock";
import { OneTimeSecret } from "@/tools/integrations/OneTimeSecret";
import { PUBLIC_API } from "@/tools/integrations/vocabulary";
import { type CreatedApp, createOAuthApp, createSandbox, type OAuthApp, oauthAppsQuery, oauthGrantsQuery, type Sandbox } from "./queries";
import { DEFAULT_APP_SCOPES, OAUTH_SCOPES, oauthFlowText, splitRedirects, useLoginGuard } from "./oauth";


export const SANDBOX_PRODUCTS = [
  { id: "omoomi", label: "کلوارو عمومی" },
  { id: "yadak", label: "کلوارو یدک" },
] as const;

/** /developers/apps: the developer account (sandbox and OAuth applications), outside the frame, with login. */
export function DeveloperAppsPage() {
  const loggedIn = useLoginGuard(() => "/developers/apps");
  // The loading stands while the login guard sends to the login, not for a query.
  return (
    <PublicShell wide>
      {loggedIn ? (
        <div className="space-y-4">
          <PageHeader title="حساب توسعه‌دهنده" />
          <SandboxCard />
          <AppsCard />
          <NewAppCard />
        </div>
      ) : (
        <LoadingState />
      )}
    </PublicShell>
  );
}

/** The cURL line that lists the products of the public API with a key. */
const productsCurl = (key: string) => `curl -H "Authorization: Bearer ${key}" "${PUBLIC_API}/products"`;

function SandboxCard() {
  const [productId, setProductId] = useState<string>("omoomi");
  const { busy, run } = useBusyAction();
  // The keys live only here, never in storage.
  const [made, setMade] = useState<Sandbox | null>(null);
  const create = () =>
    run("sandbox", async () => {
      setMade(await createSandbox(productId));
    });
  return (
    <Card title="محیط آزمایشی (Sandbox) رایگان">
      <div className="space-y-3">
        <p className="text-sm">یک کسب‌وکار آزمایشی با کالا، موجودی و مشتری نمونه و کلید API کامل؛ قبل از اتصال سایت واقعی تست کنید.</p>
        <div className="flex flex-wrap items-end gap-2">
          <Field label="صنف">
            <Select value={productId} onChange={(e) => setProductId(e.target.value)}>
              {SANDBOX_PRODUCTS.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.label}
                </option>
              ))}
            </Select>
          </Field>
          <Button loading={busy !== null} onClick={() => void create()}>
            ساخت Sandbox
          </Button>
        </div>
        {made && (
          <div className="space-y-2">
            <p className="text-sm text-green-700 dark:text-green-400">«{made.name}» ساخته شد و در فهرست کسب‌وکارهای شما هم هست.</p>
            <CodeBlock label="کلید محرمانه" code={made.apiKey} />
            <CodeBlock label="کلید عمومی" code={made.publicKey} />
            <CodeBlock label="cURL" code={productsCurl(made.apiKey)} />
          </div>
        )}
      </div>
    </Card>
  );
}

function AppsCard() {
  const apps = useQuery(oauthAppsQuery());
  const [chosen, setChosen] = useState<OAuthApp | null>(null);
  return (
    <Card title="اپ‌های OAuth (برای آژانس‌ها)">
      <p className="mb-3 text-sm">مشتریان شما با دکمه «اتصال با کلوارو» دسترسی می‌دهند؛ همه کسب‌وکارهای متصل از همین‌جا قابل مشاهده‌اند.</p>
      <ListView query={apps} items={apps.data} empty={{ title: "اپی ساخته نشده", description: "اپ را در «اپ جدید» بسازید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["نام", "Client ID", "دسترسی‌ها", ""]} />
            <tbody>
              {rows.map((app) => (
                <tr key={app.id}>
                  <Td>{app.name}</Td>
                  <Td>
                    <Code>{app.clientId}</Code>
                  </Td>
                  <Td>
                    <Code>{app.scopes.join(" ")}</Code>
                  </Td>
                  <Td>
                    <Button size="sm" variant="ghost" onClick={() => setChosen(app)}>
                      کسب‌وکارهای متصل
                    </Button>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {chosen && <Grants app={chosen} />}
    </Card>
  );
}

function Grants({ app }: { app: OAuthApp }) {
  const grants = useQuery(oauthGrantsQuery(app.id));
  return (
    <div className="mt-4 space-y-2">
      <h3 className="font-semibold">کسب‌وکارهای متصل به «{app.name}»</h3>
      <ListView query={grants} items={grants.data} empty={{ title: "هنوز کسب‌وکاری متصل نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کسب‌وکار", "محصول", "از", "وضعیت"]} />
            <tbody>
              {rows.map((g) => (
                <tr key={g.id}>
                  <Td>{g.business}</Td>
                  <Td>{g.product}</Td>
                  <Td>{formatJalali(g.createdAt)}</Td>
                  <Td>{g.revokedAt ? <Badge tone="red">لغوشده</Badge> : <Badge tone="green">فعال</Badge>}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </div>
  );
}

function NewAppCard() {
  const toast = useToast();
  const queryClient = useQueryClient();
  const [name, setName] = useState("");
  const [website, setWebsite] = useState("");
  const [redirects, setRedirects] = useState("");
  const [scopes, setScopes] = useState<string[]>([...DEFAULT_APP_SCOPES]);
  const { busy, run } = useBusyAction();
  // The client secret lives only in this state until "ذخیره کردم".
  const [created, setCreated] = useState<CreatedApp | null>(null);

  const redirectUris = splitRedirects(redirects);
  const ready = name.trim().length >= 2 && redirectUris.length > 0 && scopes.length > 0;

  const create = () =>
    run("create", async () => {
      const sentScopes = OAUTH_SCOPES.filter((s) => scopes.includes(s));
      const body: Record<string, unknown> = { name: name.trim(), redirectUris, scopes: sentScopes };
      if (website.trim()) body.website = website.trim();
      const reply = await createOAuthApp(queryClient, body);
      setName("");
      setWebsite("");
      setRedirects("");
      setScopes([...DEFAULT_APP_SCOPES]);
      if (reply.clientSecret) setCreated({ ...reply, scopes: reply.scopes ?? sentScopes, redirectUris: reply.redirectUris ?? redirectUris });
      else toast("ذخیره شد", "success");
    });

  const flow = created
    ? oauthFlowText(publicBase(), created.clientId, created.redirectUris?.[0] ?? "", created.scopes ?? [])
    : "";

  return (
    <Card title="اپ جدید">
      <div className="space-y-3">
        <Field label="نام اپ">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="وب‌سایت">
          <Input kind="link" type="url" value={website} onChange={(e) => setWebsite(e.target.value)} />
        </Field>
        <Field label="نشانی‌های بازگشت (redirect_uri)">
          <Textarea dir="ltr" rows={2} placeholder="https://example.com/kelvaro/callback" value={redirects} onChange={(e) => setRedirects(e.target.value)} />
        </Field>
        <fieldset>
          <legend className="mb-1 text-sm font-medium">دسترسی‌های قابل درخواست</legend>
          <div className="flex flex-wrap gap-3">
            {OAUTH_SCOPES.map((scope) => (
              <Check key={scope} className="flex items-center gap-1 text-sm" label={<span dir="ltr" className="font-mono">{scope}</span>} checked={scopes.includes(scope)} onCheckedChange={() => setScopes((s) => toggleInList(s, scope))} />
            ))}
          </div>
        </fieldset>
        <Button disabled={!ready} loading={busy !== null} onClick={() => void create()}>
          ساخت اپ
        </Button>
      </div>
      <OneTimeSecret
        title={created ? `اپ «${created.name}»` : ""}
        warning="راز اپ فقط همین یک بار نمایش داده می‌شود."
        label="اعتبارنامه"
        secret={created ? `client_id=${created.clientId}\nclient_secret=${created.clientSecret}` : null}
        onClose={() => setCreated(null)}
      >
        <CodeBlock label="جریان OAuth2" code={flow} />
      </OneTimeSecret>
    </Card>
  );
}

"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  Field,
  Input,
  LineGate,
  ListView,
  PageHeader,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  QueryError,
} from "@/frame/ui";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { lineMeasure } from "@/archetypes/shared/lineKit";
import { convertSize, type ShoeModel } from "./model";
import { kafshModelsQuery, KAFSH_MODELS_KEY, KAFSH_SETTINGS_KEY, kafshSettingsQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KAFSH_LINE);

// The dialogs come once the page is idle, or when first opened.
const RunsDialog = lazyDialog(() => import("./SizeDialogs").then((m) => m.RunsDialog));
const PurchaseDialog = lazyDialog(() => import("./SizeDialogs").then((m) => m.PurchaseDialog));

export { KAFSH_MODELS_KEY, KAFSH_SETTINGS_KEY };

export function SizesPage() {
  return (
    <LineGate line={loadLine}>
      <Sizes />
    </LineGate>
  );
}

function Sizes() {
  const { can } = useSession();
  const models = useQuery(kafshModelsQuery());
  const settings = useQuery(kafshSettingsQuery());
  const runs = settings.data?.runs ?? [];
  const [editing, setEditing] = useState(false);
  const [buying, setBuying] = useState<ShoeModel | null>(null);
  const mayBuy = can("purchase.invoice.create") && settings.isSuccess;
  usePreloadWhenIdle(RunsDialog, PurchaseDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سایزبندی و خرید سری"
        description="موجودی هر مدل به تفکیک رنگ و سایز، خرید کارتنی و تبدیل سایز"
        actions={
          can("settings.manage") && (
            <Button variant="secondary" disabled={!settings.isSuccess} onClick={() => setEditing(true)}>
              سری‌های سایز
            </Button>
          )
        }
      />
      <QueryError query={settings} />
      <ListView
        query={models}
        items={models.data}
        empty={{
          title: "مدل ماتریسی با سایز و رنگ نیست",
          description: "برای کالای مادر در صفحه ماتریس ابعاد «سایز» و «رنگ» تعریف کنید.",
        }}
      >
        {(rows) => (
          <div className="space-y-4">
            {rows.map((m) => (
              <ModelCard key={m.itemId} model={m} onBuy={mayBuy ? () => setBuying(m) : undefined} />
            ))}
          </div>
        )}
      </ListView>
      <ConversionCard />
      {editing && <RunsDialog runs={runs} onClose={() => setEditing(false)} />}
      {buying && <PurchaseDialog model={buying} runs={runs} onClose={() => setBuying(null)} />}
    </div>
  );
}

function ModelCard({ model: m, onBuy }: { model: ShoeModel; onBuy?: () => void }) {
  return (
    <div data-testid={`model-${m.itemId}`}>
    <Card
      title={<>{m.name} (<Code>{m.code}</Code>)</>}
      actions={
        onBuy && (
          <Button size="sm" aria-label={`خرید سری ${m.name}`} onClick={onBuy}>
            خرید سری
          </Button>
        )
      }
    >
      <Table>
        <thead>
          <tr>
            <Th>رنگ</Th>
            {m.sizes.map((s) => (
              <Th key={s}>{toPersianDigits(s)}</Th>
            ))}
            <Th>جمع</Th>
          </tr>
        </thead>
        <tbody>
          {m.colors.map((c) => (
            <tr key={c.color}>
              <Td>{c.color}</Td>
              {m.sizes.map((s) => {
                const broken = (c.broken ?? []).includes(s);
                return (
                  <Td
                    key={s}
                    data-broken={broken ? "true" : undefined}
                    className={broken ? "bg-red-50 font-bold text-red-700 dark:bg-red-950 dark:text-red-300" : undefined}
                  >
                    {lineMeasure(c.stock?.[s] ?? 0)}
                  </Td>
                );
              })}
              <Td>{lineMeasure(c.pairs)}</Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
    </div>
  );
}

function ConversionCard() {
  const [size, setSize] = useState("42");
  const result = convertSize(size);
  return (
    <Card title="تبدیل سایز">
      <Field label="سایز اروپایی">
        <Input aria-label="سایز اروپایی" dir="ltr" value={size} onChange={(e) => setSize(e.target.value)} />
      </Field>
      {result && (
        <div className="mt-2 space-y-1 text-sm" data-testid="conversion">
          <div>{`آمریکایی مردانه: ${toPersianDecimal(result.men)}`}</div>
          <div>{`آمریکایی زنانه: ${toPersianDecimal(result.women)}`}</div>
          <div>{`طول پا: ${toPersianDecimal(result.length)} سانتی‌متر`}</div>
        </div>
      )}
    </Card>
  );
}

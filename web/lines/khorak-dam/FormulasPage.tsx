"use client";

import { useEffect, useRef, useState } from "react";
import { Plus, X } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  FormDialog,
  Input,
  ListView,
  LoadingState,
  Money,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  useRowEditor,
} from "@/frame/ui";
import { formatMeasure, joinParts, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  FORMULAS_KEY,
  PROFILES_KEY,
  batchShareKg,
  formulaTargets,
  pctX100,
  roundedTimes,
  thousandths,
  trimThousandths,
  type FeedFormula,
  type FormulaPreview,
  type NutrientProfile,
} from "./model";
import { kgText, tenthsPercent } from "./shared";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { formulasQuery, profilesQuery } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";
const WRITES = [FORMULAS_KEY, PROFILES_KEY];
const pctText = (pct: number) => formatMeasure(pct / 100, { decimals: 2 }) + "٪";

const rial = rialsOrZero;

type Editing = { formula: FeedFormula | null } | null;
type ProfileEditing = { profile: NutrientProfile | null } | null;

export function FormulasPage() {
  const { can } = useSession();
  const [editing, setEditing] = useState<Editing>(null);
  const [producing, setProducing] = useState<FeedFormula | null>(null);
  const [profile, setProfile] = useState<ProfileEditing>(null);
  const formulas = useQuery(formulasQuery());
  const profiles = useQuery(profilesQuery());
  const manage = can("settings.manage");

  return (
    <div className="space-y-4">
      <PageHeader
        title="فرمول و تولید خوراک"
        description="فرمول درصدی با آنالیز پروتئین و انرژی، بهای مواد هر تن و تولید بچ با کسر خودکار مواد اولیه"
        actions={manage && <Button onClick={() => setEditing({ formula: null })}>فرمول جدید</Button>}
      />
      <ListView query={formulas} items={formulas.data} empty={{ title: "فرمولی ثبت نشده" }}>
        {(rows) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {rows.map((f) => (
              <FormulaCard
                key={f.id}
                formula={f}
                onEdit={manage ? () => setEditing({ formula: f }) : undefined}
                onProduce={can("inventory.adjust") ? () => setProducing(f) : undefined}
              />
            ))}
          </div>
        )}
      </ListView>
      <Card
        title="مشخصات تغذیه‌ای مواد اولیه"
        actions={
          manage && (
            <Button size="sm" variant="secondary" onClick={() => setProfile({ profile: null })}>
              ماده اولیه
            </Button>
          )
        }
      >
        {!profiles.data || profiles.data.length === 0 ? (
          profiles.isPending ? <LoadingState /> : <EmptyState title="مشخصاتی ثبت نشده" />
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>ماده</Th>
                <Th>پروتئین</Th>
                <Th>انرژی</Th>
                <Th>فیبر</Th>
                <Th>بهای کیلو</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {profiles.data.map((p) => (
                <tr key={p.id}>
                  <Td>{p.name}</Td>
                  <Td>{tenthsPercent(p.proteinX10)}</Td>
                  <Td>{toPersianDigits(p.energy)}</Td>
                  <Td>{tenthsPercent(p.fiberX10)}</Td>
                  <Td>
                    <Money value={p.pricePerKg} />
                  </Td>
                  <Td>
                    {manage && (
                      <Button size="sm" variant="ghost" onClick={() => setProfile({ profile: p })}>
                        ویرایش
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </Card>
      {editing && <FormulaDialog formula={editing.formula} onClose={() => setEditing(null)} />}
      {producing && <ProduceDialog formula={producing} onClose={() => setProducing(null)} />}
      {profile && <ProfileDialog profile={profile.profile} onClose={() => setProfile(null)} />}
    </div>
  );
}

function Figure({ label, value, under }: { label: string; value: string; under?: string | null }) {
  return (
    <div className="rounded-lg border border-gray-200 p-2 dark:border-gray-700" role="group" aria-label={label}>
      <div className={muted}>{label}</div>
      <div className="font-bold">{value}</div>
      {under && <div className={muted}>{under}</div>}
    </div>
  );
}

function FormulaCard({ formula: f, onEdit, onProduce }: { formula: FeedFormula; onEdit?: () => void; onProduce?: () => void }) {
  const margin = rial(f.salePerTon) - rial(f.costPerTon);
  return (
    <Card
      title={f.name}
      actions={
        <>
          {onEdit && (
            <Button size="sm" variant="ghost" onClick={onEdit}>
              ویرایش
            </Button>
          )}
          {onProduce && (
            <Button size="sm" variant="secondary" onClick={onProduce}>
              تولید
            </Button>
          )}
        </>
      }
    >
      <div className="space-y-2 text-sm">
        <div>محصول: {f.output}</div>
        <div className="grid grid-cols-3 gap-2">
          <Figure
            label="پروتئین"
            value={tenthsPercent(f.analysis.proteinX10)}
            under={f.targetProteinX10 !== null ? `هدف ${tenthsPercent(f.targetProteinX10)}` : null}
          />
          <Figure
            label="انرژی"
            value={toPersianDigits(f.analysis.energy)}
            under={f.targetEnergy !== null ? `هدف ${toPersianDigits(f.targetEnergy)}` : null}
          />
          <Figure label="فیبر" value={tenthsPercent(f.analysis.fiberX10)} />
        </div>
        <div>
          بهای مواد هر تن <Money value={f.costPerTon} />، فروش هر تن <Money value={f.salePerTon} />، حاشیه{" "}
          <span className={margin < 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
            <Money value={margin} />
          </span>
        </div>
        <div className={muted}>{joinParts(f.lines.map((l) => `${l.name} ${pctText(l.pctX100)}`))}</div>
        {f.warnings.length > 0 && (
          <div className="flex flex-wrap gap-1">
            {f.warnings.map((w) => (
              <Badge key={w} tone="amber">
                {w}
              </Badge>
            ))}
          </div>
        )}
      </div>
    </Card>
  );
}

interface ComponentRow {
  item: { id: string; name: string } | null;
  pct: string;
}

function FormulaDialog({ formula, onClose }: { formula: FeedFormula | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState(formula?.name ?? "");
  const [output, setOutput] = useState<Item | null>(
    formula ? ({ id: formula.outputItemId, name: formula.output } as unknown as Item) : null,
  );
  const [proteinText, setProteinText] = useState(
    formula?.targetProteinX10 !== null && formula?.targetProteinX10 !== undefined ? formatMeasure(formula.targetProteinX10 / 10, { maxDecimals: 1 }) : "",
  );
  const [energyText, setEnergyText] = useState(formula?.targetEnergy !== null && formula?.targetEnergy !== undefined ? String(formula.targetEnergy) : "");
  const editor = useRowEditor<ComponentRow>({
    empty: () => ({ item: null, pct: "" }),
    isValid: (r) => r.item !== null && (pctX100(r.pct) ?? 0) > 0,
    initial: () => (formula ? formula.lines.map((l) => ({ item: { id: l.itemId, name: l.name }, pct: String(l.pctX100 / 100) })) : []),
  });
  const lines = editor.valid.map((r) => ({ itemId: r.item!.id, pctX100: pctX100(r.pct)! }));
  const sum = lines.reduce((s, l) => s + l.pctX100, 0);
  const targets = formulaTargets(proteinText, energyText);
  const preview = useFormulaPreview(lines, targets);
  const ready = name.trim() !== "" && output !== null && sum === 10000;

  return (
    <FormDialog
      open
      onClose={onClose}
      wide
      title={formula ? `ویرایش ${formula.name}` : "فرمول جدید"}
      submitDisabled={!ready}
      successMessage="فرمول ذخیره شد"
      onSubmit={async () => {
        const body = { name: name.trim(), outputItemId: output!.id, ...targets, lines };
        if (formula) await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formula.id)}`, { method: "PUT", body });
        else await apiRequest("/khorak-dam/formulas", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام فرمول">
          <Input aria-label="نام فرمول" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="محصول خروجی">
          <ItemPicker label="محصول خروجی" placeholder="خوراک…" value={output} onChange={setOutput} />
        </Field>
        <Field label="پروتئین هدف (٪)">
          <NumberInput aria-label="پروتئین هدف (٪)" rule="quantity" text={proteinText} onTextChange={setProteinText} />
        </Field>
        <Field label="انرژی هدف (kcal/kg)">
          <NumberInput aria-label="انرژی هدف (kcal/kg)" rule="quantity" text={energyText} onTextChange={setEnergyText} />
        </Field>
      </div>
      <div className="mt-3 space-y-2">
        {editor.rows.map((row, i) => (
          <div key={editor.keys[i]} className="flex items-center gap-2">
            <div className="flex-1">
              <ItemPicker
                label={`جزء ${toPersianDigits(i + 1)}`}
                placeholder="ماده اولیه…"
                value={row.item as Item | null}
                onChange={(item) => editor.update(i, { item: item ? { id: String(item.id), name: item.name } : null })}
              />
            </div>
            <div className="w-28">
              <NumberInput aria-label={`درصد جزء ${toPersianDigits(i + 1)}`} rule="quantity" text={row.pct} onTextChange={(t) => editor.update(i, { pct: t })} />
            </div>
            <span>٪</span>
            {editor.canRemove && (
              <Button size="sm" variant="ghost" aria-label={`حذف جزء ${toPersianDigits(i + 1)}`} onClick={() => editor.remove(i)}>
                <X className="size-4" aria-hidden />
              </Button>
            )}
          </div>
        ))}
        <Button size="sm" variant="secondary" onClick={editor.add}>
          <Plus className="size-4" aria-hidden />
          جزء
        </Button>
        <div className={sum === 10000 ? "text-green-700 dark:text-green-400" : "text-red-700 dark:text-red-400"}>جمع: {pctText(sum)}</div>
        {preview && (
          <div className="rounded-lg bg-gray-50 p-2 text-sm dark:bg-gray-800" role="status" aria-label="آنالیز">
            <div>
              پروتئین {tenthsPercent(preview.analysis.proteinX10)}، انرژی {toPersianDigits(preview.analysis.energy)}، فیبر{" "}
              {tenthsPercent(preview.analysis.fiberX10)}، بهای هر تن <Money value={preview.costPerTon} />
            </div>
            {preview.warnings.map((w) => (
              <div key={w} className="text-amber-700 dark:text-amber-400">
                {w}
              </div>
            ))}
          </div>
        )}
      </div>
    </FormDialog>
  );
}

/**
 * The service's analysis of the formula as edited: asked on every change while
 * a line exists; an answer overtaken by a newer question is dropped, a failure
 * ignored, and the last answer stays shown.
 */
function useFormulaPreview(
  lines: Array<{ itemId: string; pctX100: number }>,
  targets: { targetProteinX10: number | null; targetEnergy: number | null },
): FormulaPreview | null {
  const [preview, setPreview] = useState<FormulaPreview | null>(null);
  const sequence = useRef(0);
  const question = JSON.stringify({ lines, ...targets });
  useEffect(() => {
    const body = JSON.parse(question) as { lines: unknown[] };
    const asked = ++sequence.current;
    if (body.lines.length === 0) return;
    apiRequest<FormulaPreview>("/khorak-dam/formulas/preview", { method: "POST", body }).then(
      (answer) => {
        if (asked === sequence.current) setPreview(answer);
      },
      () => undefined,
    );
  }, [question]);
  return preview;
}

function ProduceDialog({ formula, onClose }: { formula: FeedFormula; onClose: () => void }) {
  const qc = useQueryClient();
  const [batchText, setBatchText] = useState("1000");
  const grams = thousandths(batchText);
  const kg = grams !== null && grams > 0n ? trimThousandths(grams) : null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تولید ${formula.name}`}
      submitLabel="تولید"
      submitDisabled={kg === null}
      successMessage={kg === null ? null : `${kgText(kg)} کیلو ${formula.output} تولید شد`}
      onSubmit={async () => {
        await apiRequest(`/khorak-dam/formulas/${encodeURIComponent(formula.id)}/produce`, { method: "POST", body: { kg: Number(kg) } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="مقدار بچ (کیلو)">
        <NumberInput aria-label="مقدار بچ (کیلو)" rule="quantity" text={batchText} onTextChange={setBatchText} />
      </Field>
      {kg !== null && (
        <ul className="mt-3 space-y-1 text-sm">
          {formula.lines.map((l) => (
            <li key={l.itemId}>
              {l.name}: {kgText(batchShareKg(kg, l.pctX100))} کیلو
            </li>
          ))}
        </ul>
      )}
    </FormDialog>
  );
}

function ProfileDialog({ profile, onClose }: { profile: NutrientProfile | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [item, setItem] = useState<Item | null>(null);
  const [protein, setProtein] = useState(profile ? String(profile.proteinX10 / 10) : "");
  const [energy, setEnergy] = useState(profile ? String(profile.energy) : "");
  const [fiber, setFiber] = useState(profile ? String(profile.fiberX10 / 10) : "");
  const itemId = profile ? profile.itemId : item ? String(item.id) : null;
  const proteinX10 = roundedTimes(protein, 10);
  const energyValue = roundedTimes(energy, 1);
  const ready = itemId !== null && proteinX10 !== null && energyValue !== null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="مشخصات تغذیه‌ای"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={async () => {
        await apiRequest("/khorak-dam/profiles", {
          method: "PUT",
          body: { itemId, proteinX10, energy: energyValue, fiberX10: roundedTimes(fiber, 10) ?? 0 },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3">
        {!profile && (
          <Field label="ماده اولیه">
            <ItemPicker label="ماده اولیه" value={item} onChange={setItem} />
          </Field>
        )}
        <Field label="پروتئین (٪)">
          <NumberInput aria-label="پروتئین (٪)" rule="quantity" text={protein} onTextChange={setProtein} />
        </Field>
        <Field label="انرژی (kcal/kg)">
          <NumberInput aria-label="انرژی (kcal/kg)" rule="quantity" text={energy} onTextChange={setEnergy} />
        </Field>
        <Field label="فیبر (٪)">
          <NumberInput aria-label="فیبر (٪)" rule="quantity" text={fiber} onTextChange={setFiber} />
        </Field>
      </div>
    </FormDialog>
  );
}

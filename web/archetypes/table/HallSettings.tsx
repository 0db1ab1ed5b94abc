"use client";

import { useRef, useState } from "react";
import { useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import { ApiError, errorText } from "@/frame/api";
import {
  Button,
  Check,
  PublicLink,
  ScopeAction,
  Card,
  RecordView,
  ErrorState,
  Field,
  Input,
  LoadingState,
  NumberInput,
  Textarea,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { bpToPercentText, readPercent, readTypedNumber } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { publicPageUrl } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import { fetchIngredientName, fetchRecipe, parseZones, zonesText, type Recipe, type TableSettings } from "./orders";
import { addDiningTable, saveDishRecipe, saveHallSettings } from "./queries";

const SEATS_DEFAULT = 4;

/** The hall's settings: new tables, service charge and delivery zones, recipes. */
export function HallSettings({ settings, tenantId }: { settings: UseQueryResult<TableSettings>; tenantId: string | null }) {
  return (
    <div className="grid gap-4 lg:grid-cols-3">
      <NewTableCard />
      <Card title="حق سرویس و پیک">
        <RecordView query={settings}>{(stored) => <ServiceForm stored={stored} tenantId={tenantId} />}</RecordView>
      </Card>
      <RecipeCard />
    </div>
  );
}

function NewTableCard() {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [area, setArea] = useState("سالن");
  const [seats, setSeats] = useState(String(SEATS_DEFAULT));
  const seatsRead = readTypedNumber(seats);

  const save = () =>
    run("table", async () => {
      if (!seatsRead.ok) return;
      await addDiningTable(qc, {
        name: name.trim(),
        area: area.trim(),
        seats: seatsRead.value === null ? SEATS_DEFAULT : Number(seatsRead.value),
      });
      setName("");
    });

  return (
    <Card title="میز جدید">
      <div className="space-y-2">
        <Field label="نام میز">
          <Input aria-label="نام میز" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="بخش">
          <Input aria-label="بخش" value={area} onChange={(e) => setArea(e.target.value)} />
        </Field>
        <Field label="ظرفیت">
          <NumberInput aria-label="ظرفیت" text={seats} onTextChange={(text) => setSeats(text)} />
        </Field>
        <ScopeAction disabled={!name.trim() || !seatsRead.ok} loading={busy === "table"} onClick={() => void save()}>
          افزودن میز
        </ScopeAction>
      </div>
    </Card>
  );
}

function ServiceForm({ stored, tenantId }: { stored: TableSettings; tenantId: string | null }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  // Each box shows the stored value until it is edited.
  const [percent, setPercent] = useState<string | null>(null);
  const [zones, setZones] = useState<string | null>(null);
  const [menuOn, setMenuOn] = useState<boolean | null>(null);
  const percentShown = percent ?? bpToPercentText(stored.serviceBp);
  const zonesShown = zones ?? zonesText(stored.zones);
  const menuShown = menuOn ?? !!stored.menu?.enabled;
  const service = readPercent(percentShown);
  const parsedZones = parseZones(zonesShown);

  const save = () =>
    run("settings", async () => {
      if (!service.ok || !parsedZones.ok) return;
      await saveHallSettings(qc, {
        serviceBp: service.bp,
        zones: parsedZones.zones,
        menu: { enabled: menuShown, categoryIds: stored.menu?.categoryIds ?? [] },
      });
      toast("تنظیمات سالن ذخیره شد", "success");
    });

  return (
    <div className="space-y-2">
      <Field label="حق سرویس (٪)">
        <NumberInput aria-label="حق سرویس" rule="ratio" text={percentShown} onTextChange={(text) => setPercent(text)} />
      </Field>
      <Field
        label="محدوده‌های پیک"
        hint="نام:هزینه:رایگان‌از (ریال)، مثل مرکز:۵۰۰۰۰۰:۱۰۰۰۰۰۰۰"
        error={parsedZones.ok ? undefined : parsedZones.error}
      >
        <Textarea aria-label="محدوده‌های پیک" rows={3} value={zonesShown} onChange={(e) => setZones(e.target.value)} />
      </Field>
      <Check label="منوی دیجیتال عمومی (QR روی میز)" checked={menuShown} onCheckedChange={setMenuOn} />
      {menuShown && tenantId && (
        <p className="text-sm">
          لینک منو: <PublicLink url={publicPageUrl("menu", tenantId)} />
        </p>
      )}
      <ScopeAction disabled={!service.ok || !parsedZones.ok} loading={busy === "settings"} onClick={() => void save()}>
        ذخیره
      </ScopeAction>
    </div>
  );
}

interface IngredientRow {
  key: number;
  itemId: EntityId;
  name: string;
  qtyText: string;
}

type RecipeLoad = { status: "idle" } | { status: "loading" } | { status: "ready" } | { status: "error"; message: string };

function RecipeCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [dish, setDish] = useState<Item | null>(null);
  const [rows, setRows] = useState<IngredientRow[]>([]);
  const [station, setStation] = useState("");
  // How many dishes the stored quantities make: kept as stored, so a save never changes what one dish takes from stock.
  const [yields, setYields] = useState(1);
  const [load, setLoad] = useState<RecipeLoad>({ status: "idle" });
  const nextKey = useRef(1);
  // Only the answer for the dish chosen last is taken.
  const asked = useRef(0);

  const loadRecipe = async (item: Item) => {
    const ask = ++asked.current;
    setRows([]);
    setStation("");
    setYields(1);
    setLoad({ status: "loading" });
    let recipe: Recipe | null = null;
    try {
      recipe = await fetchRecipe(item.id);
    } catch (error) {
      if (ask !== asked.current) return;
      // Not found: the dish has no recipe yet. Anything else leaves the stored recipe unknown, so it is not saved over.
      if (error instanceof ApiError && error.status === 404) setLoad({ status: "ready" });
      else setLoad({ status: "error", message: errorText(error) });
      return;
    }
    const ingredients = recipe?.ingredients ?? [];
    const names = await Promise.all(
      ingredients.map((i) =>
        fetchIngredientName(i.itemId).catch(() => String(i.itemId)),
      ),
    );
    if (ask !== asked.current) return;
    setStation(recipe?.station ?? "");
    setYields(Number.isInteger(recipe?.yields) && recipe!.yields >= 1 ? recipe!.yields : 1);
    setRows(ingredients.map((i, n) => ({ key: nextKey.current++, itemId: i.itemId, name: names[n], qtyText: String(i.qty) })));
    setLoad({ status: "ready" });
  };

  const chooseDish = (item: Item | null) => {
    setDish(item);
    if (item) void loadRecipe(item);
    else {
      asked.current++;
      setRows([]);
      setStation("");
      setLoad({ status: "idle" });
    }
  };

  const reads = rows.map((r) => readTypedNumber(r.qtyText, "quantity"));
  const ready = !!dish && load.status === "ready" && reads.every((r) => r.ok && r.value !== null);

  const save = () =>
    run("recipe", async () => {
      if (!dish || !ready) return;
      await saveDishRecipe(qc, dish.id, {
        ingredients: rows.map((r, i) => ({ itemId: r.itemId, qty: (reads[i] as { text: string }).text })),
        yields,
        station: station.trim() || null,
      });
      toast("رسپی ذخیره شد", "success");
    });

  return (
    <Card title="رسپی (کسر مواد اولیه)">
      <div className="space-y-2">
        <Field label="غذا">
          <ItemPicker label="غذای رسپی" value={dish} onChange={chooseDish} />
        </Field>
        {/* The recipe is read into rows being edited (none for a dish without one), not held by a query. */}
        {load.status === "loading" && <LoadingState />}
        {load.status === "error" && dish && <ErrorState message={load.message} onRetry={() => void loadRecipe(dish)} />}
        {load.status === "ready" && (
          <>
            <ul className="space-y-1">
              {rows.map((r) => (
                <li key={r.key} className="flex items-start gap-2">
                  <span className="flex-1 pt-2">{r.name}</span>
                  <div className="w-28">
                    <NumberInput
                      aria-label={`مقدار ${r.name}`}
                      rule="quantity"
                      text={r.qtyText}
                      onTextChange={(text) => setRows((list) => list.map((x) => (x.key === r.key ? { ...x, qtyText: text } : x)))}
                    />
                  </div>
                  <Button
                    variant="ghost"
                    size="sm"
                    aria-label={`حذف ${r.name}`}
                    onClick={() => setRows((list) => list.filter((x) => x.key !== r.key))}
                  >
                    ×
                  </Button>
                </li>
              ))}
            </ul>
            <ItemPicker
              key={nextKey.current}
              label="ماده اولیه"
              placeholder="افزودن ماده اولیه…"
              value={null}
              onChange={(item) => {
                if (item) setRows((list) => [...list, { key: nextKey.current++, itemId: item.id, name: item.name, qtyText: "1" }]);
              }}
            />
            <Field label="ایستگاه آشپزخانه">
              <Input aria-label="ایستگاه" placeholder="گریل، سرد، بار…" value={station} onChange={(e) => setStation(e.target.value)} />
            </Field>
          </>
        )}
        <ScopeAction disabled={!ready} loading={busy === "recipe"} onClick={() => void save()}>
          ذخیره رسپی
        </ScopeAction>
      </div>
    </Card>
  );
}

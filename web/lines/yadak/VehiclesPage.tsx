"use client";

import { useState } from "react";
import { Car, Plus, Trash2 } from "lucide-react";
import { useQuery, useQueryClient, type QueryKey, type UseQueryResult } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  AsyncCombobox,
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  EmptyState,
  Field,
  Input,
  RecordView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  cn,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { formatQty, lookupItems, type Item } from "@/shared/lookups";
import { vehicleWords, yearRange, type CodeKind, type PartFitment, type VehicleModel } from "./model";
import { addPartCode, fitmentPath, linkFitments, partCodePath, partFitmentQuery, removeFitmentOrCode, searchVehicles, seedVehicles, vehiclePartsQuery, vehiclesQuery, yadakKeys } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const ModelDialog = lazyDialog(() => import("./VehicleDialogs").then((m) => m.ModelDialog));
const GroupDialog = lazyDialog(() => import("./VehicleDialogs").then((m) => m.GroupDialog));

const CODE_KIND: Readonly<Record<CodeKind, { choice: string; badge: string; tone: "green" | "neutral" }>> = {
  oem: { choice: "فنی (OEM)", badge: "فنی", tone: "green" },
  cross: { choice: "مشابه", badge: "مشابه", tone: "neutral" },
};

/** The trash button of a row: removes the row's link or code at once. */
function DeleteCell({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Td>
      <Button size="sm" variant="ghost" aria-label={label} onClick={onClick}>
        <Trash2 className="size-4" aria-hidden />
      </Button>
    </Td>
  );
}

const goods = (text: string) => lookupItems(text, { kind: "goods" });

function useLink() {
  const qc = useQueryClient();
  return (itemIds: string[], vehicleIds: string[], stale: QueryKey) => linkFitments(qc, { itemIds, vehicleIds }, stale);
}

export function VehiclesPage() {
  const { vehicle, vehicles } = vehicleWords();
  const [tab, setTab] = useState<"vehicle" | "part">("vehicle");
  usePreloadWhenIdle(ModelDialog, GroupDialog);
  const description =
    vehicle === "خودرو"
      ? "هر قطعه را به خودروهایش وصل کنید تا در صفحه فروش با «لنت ۲۰۶» یا «فیلتر روغن پراید ۹۰» پیدا شود؛ کد فنی و کدهای مشابه برندهای دیگر هم جستجو می‌شوند"
      : `هر قطعه را به ${vehicles}ی سازگار وصل کنید تا در صفحه فروش با نام قطعه و ${vehicle} پیدا شود؛ کد فنی و کدهای مشابه هم جستجو می‌شوند`;
  return (
    <div className="space-y-4">
      <PageHeader title={`بانک ${vehicle} و سازگاری قطعات`} description={description} />
      <div role="tablist" className="flex gap-2">
        {(
          [
            ["vehicle", `بر اساس ${vehicle}`],
            ["part", "بر اساس قطعه"],
          ] as const
        ).map(([key, label]) => (
          <Button key={key} role="tab" aria-selected={tab === key} variant={tab === key ? "primary" : "ghost"} onClick={() => setTab(key)}>
            {label}
          </Button>
        ))}
      </div>
      {tab === "vehicle" ? <ByVehicle /> : <ByPart />}
    </div>
  );
}

function ByVehicle() {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const { vehicle, vehicles } = vehicleWords();
  const { busy, run } = useBusyAction();
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<string | null>(null);
  const [editing, setEditing] = useState<VehicleModel | Omit<VehicleModel, "parts"> | "new" | null>(null);
  const list = useQuery(vehiclesQuery(search));

  const seed = () =>
    run("seed", async () => {
      const answer = await seedVehicles(qc);
      toast(`${toPersianDigits(answer?.added ?? 0)} ${vehicle} اضافه شد`, "success");
    });

  return (
    <div className="grid gap-4 lg:grid-cols-2">
      <Card
        title={vehicles}
        actions={
          manage && (
            <>
              <Button size="sm" variant="secondary" loading={busy === "seed"} onClick={() => void seed()}>
                {`${vehicles}ی رایج`}
              </Button>
              <Button size="sm" onClick={() => setEditing("new")}>
                <Plus className="size-4" aria-hidden />
                {vehicle}
              </Button>
            </>
          )
        }
      >
        <Input
          aria-label={`جستجوی ${vehicle}`}
          placeholder={vehicle === "خودرو" ? "۲۰۶، پراید، EF7، سمند ۱۳۹۵…" : "نام یا مدل…"}
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          className="code-placeholder mb-3"
        />
        <RecordView query={list}>
          {(rows) =>
            rows.length === 0 ? (
              <EmptyState
                title={`${vehicle}ی تعریف نشده`}
                description={`با «${vehicles}ی رایج» فهرست رایج بازار را بارگذاری کنید یا ${vehicle} اضافه کنید.`}
              />
            ) : (
              <Table>
                <TableHead columns={["سازنده", vehicle, "سال", "قطعات"]} />
                <tbody>
                  {rows.map((v) => (
                    <tr
                      key={v.id}
                      aria-selected={selected === v.id}
                      onClick={() => setSelected(v.id)}
                      className={cn(
                        "cursor-pointer",
                        selected === v.id && "bg-blue-50 dark:bg-blue-950",
                        !v.isActive && "text-gray-500 dark:text-gray-400",
                      )}
                    >
                      <Td>{v.make}</Td>
                      <Td>{v.title}</Td>
                      <Td>{yearRange(v.yearFrom, v.yearTo)}</Td>
                      <Td>{toPersianDigits(v.parts)}</Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )
          }
        </RecordView>
      </Card>
      {selected ? (
        <VehicleCard id={selected} onEdit={setEditing} />
      ) : (
        <Card>
          <EmptyState title={`${vehicle}ی انتخاب نشده`} description={`یک ${vehicle} را انتخاب کنید تا قطعات سازگار و موجودی آن‌ها را ببینید.`} />
        </Card>
      )}
      {editing && <ModelDialog model={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

function VehicleCard({ id, onEdit }: { id: string; onEdit: (model: Omit<VehicleModel, "parts">) => void }) {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const link = useLink();
  const { vehicle } = vehicleWords();
  const { run } = useBusyAction();
  const parts = useQuery(vehiclePartsQuery(id));
  const v = parts.data?.vehicle;

  const add = (item: Item | null) =>
    item &&
    run("link", async () => {
      await link([String(item.id)], [id], yadakKeys.vehicle(id));
      toast(`قطعه به ${vehicle} وصل شد`, "success");
    });
  const unlink = (fitmentId: string) =>
    run("unlink", async () => {
      await removeFitmentOrCode(qc, fitmentPath(fitmentId), yadakKeys.vehicle(id));
    });

  return (
    <Card
      title={
        v && (
          <span className="flex items-center gap-2">
            <Car className="size-4" aria-hidden />
            {`${v.make} — ${v.title}`}
          </span>
        )
      }
      actions={
        v &&
        manage && (
          <Button size="sm" variant="secondary" onClick={() => onEdit(v)}>
            {`ویرایش ${vehicle}`}
          </Button>
        )
      }
    >
      <RecordView query={parts}>
        {(data) => (
          <div className="space-y-3">
            <div className="flex flex-wrap gap-2">
              {data.vehicle.engine && <Badge>{`موتور ${data.vehicle.engine}`}</Badge>}
              <Badge>{`سال ${yearRange(data.vehicle.yearFrom, data.vehicle.yearTo)}`}</Badge>
              {data.vehicle.aliases.map((a) => (
                <Badge key={a} tone="blue">
                  {a}
                </Badge>
              ))}
              {!data.vehicle.isActive && <Badge tone="red">غیرفعال</Badge>}
            </div>
            {manage && (
              <AsyncCombobox<Item>
                aria-label="افزودن قطعه سازگار"
                placeholder={`افزودن قطعه سازگار با این ${vehicle}…`}
                fetcher={goods}
                value={null}
                onChange={(item) => void add(item)}
                getKey={(i) => String(i.id)}
                getLabel={(i) => i.name}
                getHint={(i) => i.code}
                hintKind="code"
              />
            )}
            {data.parts.length === 0 ? (
              <EmptyState title="قطعه‌ای وصل نشده" description="قطعات سازگار را از کادر بالا اضافه کنید." />
            ) : (
              <Table>
                <TableHead columns={["کد", "قطعه", "برند", "موجودی", "قیمت", ...(manage ? [""] : [])]} />
                <tbody>
                  {data.parts.map((p) => (
                    <tr key={p.fitmentId}>
                      <Td>
                        <Code>{p.code}</Code>
                      </Td>
                      <Td>
                        <div>{p.name}</div>
                        {p.note && <div className="text-xs text-gray-500 dark:text-gray-400">{p.note}</div>}
                      </Td>
                      <Td>{p.brand || "—"}</Td>
                      <Td>{formatQty(p.stockQty)}</Td>
                      <Td>
                        <Money value={p.salePrice} />
                      </Td>
                      {manage && (
                        <DeleteCell label={`جدا کردن ${p.name}`} onClick={() => void unlink(p.fitmentId)} />
                      )}
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </div>
        )}
      </RecordView>
    </Card>
  );
}

function ByPart() {
  const [item, setItem] = useState<Item | null>(null);
  return (
    <div className="grid gap-4 lg:grid-cols-2">
      <Card title="قطعه">
        <AsyncCombobox<Item>
          aria-label="قطعه"
          placeholder="نام، کد یا کد فنی قطعه…"
          fetcher={goods}
          value={item}
          onChange={setItem}
          getKey={(i) => String(i.id)}
          getLabel={(i) => i.name}
          getCode={(i) => i.code}
        />
      </Card>
      {item && <PartCards key={String(item.id)} itemId={String(item.id)} />}
    </div>
  );
}

function PartCards({ itemId }: { itemId: string }) {
  const { can } = useSession();
  const manage = can("inventory.items.manage");
  const toast = useToast();
  const qc = useQueryClient();
  const link = useLink();
  const { vehicle } = vehicleWords();
  const actions = useBusyAction();
  const { busy, run } = actions;
  const [grouping, setGrouping] = useState(false);
  const key = yadakKeys.item(itemId);
  const fitment = useQuery(partFitmentQuery(itemId));

  const linkVehicles = (ids: string[]) =>
    run("link", async () => {
      const added = await link([itemId], ids, key);
      toast(`${toPersianDigits(added)} ${vehicle} اضافه شد`, "success");
      setGrouping(false);
    });
  const remove = (path: string) =>
    run("remove", async () => {
      await removeFitmentOrCode(qc, path, key);
    });

  return (
    <>
      <FitmentCard fitment={fitment} manage={manage} onLink={linkVehicles} onGroup={() => setGrouping(true)} onRemove={remove} />
      <CodesCard itemId={itemId} fitment={fitment} manage={manage} actions={actions} onRemove={remove} />
      {grouping && <GroupDialog onClose={() => setGrouping(false)} onLink={(ids) => void linkVehicles(ids)} busy={busy === "link"} />}
    </>
  );
}

/** The vehicles a part fits: added one by one or in a group, each taken off by its row. */
function FitmentCard({
  fitment,
  manage,
  onLink,
  onGroup,
  onRemove,
}: {
  fitment: UseQueryResult<PartFitment>;
  manage: boolean;
  onLink: (ids: string[]) => unknown;
  onGroup: () => void;
  onRemove: (path: string) => unknown;
}) {
  const { vehicle, vehicles } = vehicleWords();
  return (
    <Card
      title={`${vehicles}ی سازگار`}
      actions={
        manage && (
          <Button size="sm" variant="secondary" onClick={onGroup}>
            گروهی
          </Button>
        )
      }
    >
      {manage && (
        <AsyncCombobox<VehicleModel>
          aria-label={`افزودن ${vehicle}`}
          placeholder={`افزودن ${vehicle}…`}
          fetcher={(text) => searchVehicles(text, false)}
          value={null}
          onChange={(v) => {
            if (v) void onLink([v.id]);
          }}
          getKey={(v) => v.id}
          getLabel={(v) => `${v.title} (${v.make})`}
          className="mb-3"
        />
      )}
      <RecordView query={fitment}>
        {(data) =>
          data.vehicles.length === 0 ? (
            <EmptyState title={`به ${vehicle}ی وصل نیست`} description={`${vehicles}ی سازگار را اضافه کنید.`} />
          ) : (
            <Table>
              <TableHead columns={["سازنده", vehicle, "سال", ...(manage ? [""] : [])]} />
              <tbody>
                {data.vehicles.map((v) => (
                  <tr key={v.fitmentId}>
                    <Td>{v.make}</Td>
                    <Td>{v.title}</Td>
                    <Td>{yearRange(v.yearFrom, v.yearTo)}</Td>
                    {manage && <DeleteCell label={`جدا کردن ${v.title}`} onClick={() => void onRemove(fitmentPath(v.fitmentId))} />}
                  </tr>
                ))}
              </tbody>
            </Table>
          )
        }
      </RecordView>
    </Card>
  );
}

/** A part's OEM code and the codes of its equivalents: added with their brand and kind, each taken off by its row. */
function CodesCard({
  itemId,
  fitment,
  manage,
  actions,
  onRemove,
}: {
  itemId: string;
  fitment: UseQueryResult<PartFitment>;
  manage: boolean;
  actions: ReturnType<typeof useBusyAction>;
  onRemove: (path: string) => unknown;
}) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = actions;
  const [code, setCode] = useState("");
  const [brand, setBrand] = useState("");
  const [kind, setKind] = useState<CodeKind>("cross");

  const addCode = () =>
    run("code", async () => {
      await addPartCode(qc, itemId, { code: code.trim(), brand: brand.trim(), kind });
      toast("کد ثبت شد", "success");
      setCode("");
      setBrand("");
      setKind("cross");
    });

  return (
    <Card title="کد فنی و کدهای مشابه" className="lg:col-start-2">
      {manage && (
        <div className="mb-3 flex flex-wrap items-end gap-2">
          <Field label="کد">
            <CodeInput value={code} placeholder="4252.10" onChange={(e) => setCode(e.target.value)} />
          </Field>
          <Field label="برند کد">
            <Input value={brand} placeholder="برند (پژو، ایساکو، …)" onChange={(e) => setBrand(e.target.value)} />
          </Field>
          <Field label="نوع کد">
            <Select value={kind} onChange={(e) => setKind(e.target.value as CodeKind)}>
              {(Object.keys(CODE_KIND) as CodeKind[]).map((k) => (
                <option key={k} value={k}>
                  {CODE_KIND[k].choice}
                </option>
              ))}
            </Select>
          </Field>
          <Button disabled={code.trim().length < 3} loading={busy === "code"} onClick={() => void addCode()}>
            ثبت
          </Button>
        </div>
      )}
      <RecordView query={fitment}>
        {(data) =>
          data.codes.length === 0 ? (
            <EmptyState title="کدی ثبت نشده" description="با ثبت کد فنی، جستجوی همان کد در صفحه فروش همه قطعات جایگزین را نشان می‌دهد." />
          ) : (
            <Table>
              <TableHead columns={["کد", "برند", "نوع", ...(manage ? [""] : [])]} />
              <tbody>
                {data.codes.map((c) => (
                  <tr key={c.id}>
                    <Td>
                      <Code>{c.code}</Code>
                    </Td>
                    <Td>{c.brand || "—"}</Td>
                    <Td>
                      <Badge tone={CODE_KIND[c.kind]?.tone ?? "neutral"}>{CODE_KIND[c.kind]?.badge ?? c.kind}</Badge>
                    </Td>
                    {manage && <DeleteCell label={`حذف کد ${c.code}`} onClick={() => void onRemove(partCodePath(c.id))} />}
                  </tr>
                ))}
              </tbody>
            </Table>
          )
        }
      </RecordView>
    </Card>
  );
}

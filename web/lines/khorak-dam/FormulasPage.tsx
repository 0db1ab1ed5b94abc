"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { joinParts, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { type FeedFormula, type NutrientProfile } from "./model";
import { formulasQuery, profilesQuery } from "./queries";
import { pctText, tenthsPercent } from "./shared";

// The dialogs come once the page is idle, or when first opened.
const FormulaDialog = lazyDialog(() => import("./FormulaDialogs").then((m) => m.FormulaDialog));
const ProduceDialog = lazyDialog(() => import("./FormulaDialogs").then((m) => m.ProduceDialog));
const ProfileDialog = lazyDialog(() => import("./FormulaDialogs").then((m) => m.ProfileDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";


type Editing = { formula: FeedFormula | null } | null;
type ProfileEditing = { profile: NutrientProfile | null } | null;

export function FormulasPage() {
  const { can } = useSession();
  const [editing, setEditing] = useState<Editing>(null);
  const [producing, setProducing] = useState<FeedFormula | null>(null);
  const [profile, setProfile] = useState<ProfileEditing>(null);
  const formulas = useQuery(formulasQuery());
  const profiles = useQuery(profilesQuery());
  usePreloadWhenIdle(FormulaDialog, ProduceDialog, ProfileDialog);
  const manage = can("settings.manage");

  return (
    <div className="space-y-4">
      <PageHeader
        title="فرمول و تولید خوراک"
        description="فرمول درصدی با آنالیز پروتئین و انرژی، بهای مواد هر تن و تولید بچ با کسر خودکار مواد اولیه"
        actions={manage && <PageAction onClick={() => setEditing({ formula: null })}>فرمول جدید</PageAction>}
      />
      <ListView query={formulas} items={formulas.data} empty={{ title: "فرمولی ثبت نشده", action: manage ? { label: "فرمول جدید", onClick: () => setEditing({ formula: null }) } : undefined }}>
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
        <ListView query={profiles} items={profiles.data} empty={{ title: "مشخصاتی ثبت نشده", action: manage ? { label: "ماده اولیه", onClick: () => setProfile({ profile: null }) } : undefined }}>
          {(list) => (
            <Table>
              <TableHead columns={["ماده", "پروتئین", "انرژی", "فیبر", "بهای کیلو", null]} />
              <tbody>
                {list.map((p) => (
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
        </ListView>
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
  const margin = serviceRialOrZero(f.salePerTon) - serviceRialOrZero(f.costPerTon);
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

"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatMeasure, joinParts, toPersianDigits } from "@/framework/value";
import { SAKHTEMAN_PROJECTS_KEY, sakhtemanProjectsQuery } from "./queries";
import { type BuildingUnit, UNIT_STATUS } from "./model";

// The dialogs come once the page is idle, or when first opened.
const PresaleDialog = lazyDialog(() => import("./UnitDialogs").then((m) => m.PresaleDialog));
const ContractDialog = lazyDialog(() => import("./UnitDialogs").then((m) => m.ContractDialog));
const NewProjectDialog = lazyDialog(() => import("./UnitDialogs").then((m) => m.NewProjectDialog));

export {
  defaultDownPayment,
  readFloor,
  readInstalmentCount,
  UNIT_STATUS,
  INSTALMENT_STATE,
  type BuildingProject,
  type BuildingUnit,
  type PresaleContract,
  type UnitSaleStatus,
  type InstalmentState,
} from "./model";
export { SAKHTEMAN_PROJECTS_KEY } from "./queries";
export { SAKHTEMAN_CONTRACT_KEY } from "./queries";

export function UnitsPage() {
  const { can } = useSession();
  const [creating, setCreating] = useState(false);
  const [selling, setSelling] = useState<BuildingUnit | null>(null);
  const [contractId, setContractId] = useState<string | null>(null);
  usePreloadWhenIdle(PresaleDialog, ContractDialog, NewProjectDialog);
  const list = useQuery(sakhtemanProjectsQuery());
  const canSell = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="پروژه‌ها و پیش‌فروش"
        description="واحدها، وضعیت فروش، هزینه پروژه و قراردادهای پیش‌فروش با اقساط"
        actions={can("settings.manage") && <PageAction onClick={() => setCreating(true)}>پروژه جدید</PageAction>}
      />
      <ListView query={list} items={list.data} empty={{ title: "پروژه‌ای نیست", action: can("settings.manage") ? { label: "پروژه جدید", onClick: () => setCreating(true) } : undefined }}>
        {(projects) => (
          <div className="space-y-4">
            {projects.map((p) => (
              <Card
                key={p.id}
                title={
                  <>
                    {`${p.name} (`}
                    <Code>{p.code}</Code>
                    {")"}
                  </>
                }
                actions={
                  <span className="text-sm">
                    {"هزینه ثبت‌شده "}
                    <Money value={p.cost} />
                  </span>
                }
              >
                <Table>
                  <thead>
                    <tr>
                      <Th>واحد</Th>
                      <Th>طبقه / متراژ</Th>
                      <Th>قیمت</Th>
                      <Th>وضعیت</Th>
                      <Th>خریدار / دریافتی</Th>
                      <Th />
                    </tr>
                  </thead>
                  <tbody>
                    {p.units.map((u) => (
                      <tr key={u.id} data-testid={`unit-${u.id}`}>
                        <Td kind="code">{u.code}</Td>
                        <Td>{joinParts([toPersianDigits(u.floor), `${formatMeasure(u.areaM2, { maxDecimals: 3, grouped: true })} متر`])}</Td>
                        <Td>
                          <Money value={u.contract ? u.contract.price : u.price} />
                        </Td>
                        <Td>
                          <StatusBadge map={UNIT_STATUS} value={u.status} />
                        </Td>
                        <Td>
                          {u.contract ? (
                            <>
                              <div>{u.contract.buyer}</div>
                              <div className="text-xs text-gray-600 dark:text-gray-400">
                                {"دریافتی "}
                                <Money value={u.contract.paid} />
                              </div>
                            </>
                          ) : (
                            "—"
                          )}
                        </Td>
                        <Td>
                          {u.contract ? (
                            <Button size="sm" variant="secondary" aria-label={`قرارداد واحد ${u.code}`} onClick={() => setContractId(u.contract!.id)}>
                              قرارداد
                            </Button>
                          ) : (
                            u.status === "available" &&
                            canSell && (
                              <Button size="sm" aria-label={`پیش‌فروش واحد ${u.code}`} onClick={() => setSelling(u)}>
                                پیش‌فروش
                              </Button>
                            )
                          )}
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewProjectDialog onClose={() => setCreating(false)} />}
      {selling && <PresaleDialog unit={selling} onClose={() => setSelling(null)} />}
      {contractId && <ContractDialog id={contractId} onClose={() => setContractId(null)} />}
    </div>
  );
}

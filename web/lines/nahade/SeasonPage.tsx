"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  localNoonTimestamp,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, toPersianDecimal, toPersianDigits, type IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { DECIMAL_RULE, FARMERS_KEY, decimalText, openDuesTotal, type FarmerFile } from "./model";
import { farmersQuery } from "./queries";

export function SeasonPage() {
  const { can } = useSession();
  const [editing, setEditing] = useState<FarmerFile | "new" | null>(null);
  const list = useQuery(farmersQuery());
  const dues = formatMoney(openDuesTotal(list.data ?? []));

  return (
    <div className="space-y-4">
      <PageHeader
        title="کشاورزان و سر خرمن"
        description={`سقف اعتبار فصل = سطح زیر کشت × سقف هر هکتار، مجموع سررسیدهای باز: ${dues} ریال`}
        actions={
          can("persons.create") && (
            <Button onClick={() => setEditing("new")}>
              <Plus className="size-4" aria-hidden />
              پرونده کشاورز
            </Button>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پرونده کشاورزی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کشاورز</Th>
                  <Th>روستا / محصول</Th>
                  <Th>سطح</Th>
                  <Th>برداشت</Th>
                  <Th>سقف فصل</Th>
                  <Th>مانده</Th>
                  <Th>قابل اعتبار</Th>
                  <Th>سررسیدها</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((f) => (
                  <tr key={f.id}>
                    <Td>
                      <div>{f.name}</div>
                      {f.mobile && <div className="text-xs text-gray-500 dark:text-gray-400"><Code kind="phone">{f.mobile}</Code></div>}
                    </Td>
                    <Td>
                      <div>{f.village}</div>
                      {f.crops && <div className="text-xs text-gray-500 dark:text-gray-400">{f.crops}</div>}
                    </Td>
                    <Td>{`${toPersianDecimal(f.areaHa)} هکتار`}</Td>
                    <Td>{f.harvestAt ? formatJalali(f.harvestAt, "d MMMM yyyy") : "—"}</Td>
                    <Td>
                      <Money value={f.limit} />
                    </Td>
                    <Td>
                      <Money value={f.balance} />
                    </Td>
                    <Td>
                      <Money value={f.available} />
                    </Td>
                    <Td>
                      {f.dues.length === 0
                        ? "—"
                        : f.dues.map((d, i) => (
                            <div key={i} className="whitespace-nowrap">
                              {joinParts([
                                formatJalali(d.dueDate, "d MMMM"),
                                `فاکتور ${toPersianDigits(d.invoice)}`,
                                /^-?\d+$/.test(String(d.amount)) ? formatMoney(BigInt(d.amount)) : toPersianDigits(d.amount),
                              ])}
                            </div>
                          ))}
                    </Td>
                    <Td>
                      {can("persons.create") && (
                        <Button size="sm" variant="secondary" aria-label={`ویرایش ${f.name}`} onClick={() => setEditing(f)}>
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
      {editing && <FarmerDialog file={editing === "new" ? null : editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

/** The calendar date of a stored instant, read in UTC. */
function utcDay(instant: string | null): IsoDate | null {
  if (!instant) return null;
  const d = new Date(instant);
  return Number.isNaN(d.getTime()) ? null : (d.toISOString().slice(0, 10) as IsoDate);
}

function FarmerDialog({ file, onClose }: { file: FarmerFile | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [village, setVillage] = useState(file?.village ?? "");
  const [crops, setCrops] = useState(file?.crops ?? "");
  const [area, setArea] = useState(file?.areaHa ?? "");
  const [harvest, setHarvest] = useState<IsoDate | null>(utcDay(file?.harvestAt ?? null));
  const personId = file ? file.personId : person?.id;
  const areaHa = decimalText(area);

  const save = async () => {
    await apiRequest("/nahade/farmers", {
      method: "PUT",
      body: { personId, village, crops, areaHa, harvestAt: harvest ? localNoonTimestamp(harvest) : null },
    });
    await invalidateAfterWrite(qc, FARMERS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={file ? `پرونده ${file.name}` : "پرونده کشاورز"}
      submitDisabled={!personId || areaHa === null}
      successMessage="پرونده کشاورز ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        {!file && (
          <Field label="کشاورز">
            <PersonPicker label="کشاورز" role="customer" value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="روستا/محل">
          <Input value={village} onChange={(e) => setVillage(e.target.value)} />
        </Field>
        <Field label="محصولات">
          <Input value={crops} onChange={(e) => setCrops(e.target.value)} />
        </Field>
        <Field label="سطح زیر کشت (هکتار)">
          <NumberInput rule={DECIMAL_RULE} text={area} onTextChange={(t) => setArea(t)} />
        </Field>
        <Field label="تاریخ برداشت">
          <DateInput value={harvest} onValueChange={setHarvest} />
        </Field>
      </div>
    </FormDialog>
  );
}

"use client";

import { useState } from "react";
import { useQueryClient, type UseQueryResult } from "@tanstack/react-query";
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
  Select,
  Table,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { vehicleWords, yearRange, type CodeKind, type PartFitment, type VehicleModel } from "./model";
import { addPartCode, fitmentPath, partCodePath, searchVehicles } from "./queries";
import { DeleteCell } from "./FitmentPieces";

const CODE_KIND: Readonly<Record<CodeKind, { choice: string; badge: string; tone: "green" | "neutral" }>> = {
  oem: { choice: "فنی (OEM)", badge: "فنی", tone: "green" },
  cross: { choice: "مشابه", badge: "مشابه", tone: "neutral" },
};

/** The vehicles a part fits: added one by one or in a group, each taken off by its row. */
export function FitmentCard({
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
export function CodesCard({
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

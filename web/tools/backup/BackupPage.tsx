"use client";

import { useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, formatMoney } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  Input,
  ListView,
  PageHeader,
  Table,
  Td,
  todayIso,
  useToast,
  FileField,
  useBusyAction,
  TableHead,
} from "@/frame/ui";
import { useOpenNewBusiness } from "@/tools/shared";
import { backupSizeText, bytesToBase64 } from "./base64";
import { downloadCloudCopy, downloadFullBackup } from "./backupFile";
import { takeCloudSnapshot, restoreFromFile, restoreCloudSnapshot, snapshotsQuery, snapshotTaken } from "./queries";
import type { BackupSnapshot } from "./model";
export type { BackupSnapshot } from "./model";

export { SNAPSHOTS_KEY } from "./queries";
const RESTORED = "بازیابی انجام شد؛ کسب‌وکار جدید ساخته شد";

function readBytes(file: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(new Error("فایل خوانده نشد"));
    reader.readAsArrayBuffer(file);
  });
}

export function BackupPage() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const [file, setFile] = useState<File | null>(null);
  const [name, setName] = useState("");
  const { busy, run } = useBusyAction();
  const [rowBusy, setRowBusy] = useState<string | null>(null);
  const mayBackup = can("settings.backup");

  const snapshots = useQuery(snapshotsQuery());

  const openBusiness = useOpenNewBusiness();
  const landOn = (reply: { tenantId: string }) => openBusiness(reply.tenantId, RESTORED);

  const exportAll = async () => {
    await run("export", async () => {
      await downloadFullBackup(todayIso());
    });
  };

  const restoreUpload = async () => {
    if (!file) return;
    await run("restore", async () => {
      const body: { file: string; name?: string } = { file: bytesToBase64(await readBytes(file)) };
      if (name.trim() !== "") body.name = name.trim();
      landOn(await restoreFromFile(body));
    });
  };

  const takeSnapshot = useMutation({
    mutationFn: () => takeCloudSnapshot(),
    onSuccess: () => {
      toast("نسخه پشتیبان ابری گرفته شد", "success");
      void snapshotTaken(qc);
    },
    onError: (e) => toast(errorText(e), "error"),
  });

  const downloadSnapshot = async (s: BackupSnapshot) => {
    try {
      await downloadCloudCopy(s);
    } catch (e) {
      toast(errorText(e), "error");
    }
  };

  const restoreSnapshot = async (s: BackupSnapshot) => {
    if (!window.confirm("یک کسب‌وکار جدید با داده این نسخه ساخته می‌شود. ادامه می‌دهید؟")) return;
    setRowBusy(s.id);
    try {
      landOn(await restoreCloudSnapshot(s.id));
    } catch (e) {
      toast(errorText(e), "error");
    } finally {
      setRowBusy(null);
    }
  };

  return (
    <div className="space-y-4">
      <PageHeader title="پشتیبان‌گیری و بازیابی" description="داده‌ها مال شماست: هر زمان نسخه کامل را دانلود کنید" />
      <div className="grid gap-4 md:grid-cols-2">
        <Card title="دریافت نسخه کامل">
          <p className="mb-3 text-sm">همه اسناد، فاکتورها، کالاها، اشخاص، چک‌ها و تنظیمات در یک فایل فشرده.</p>
          <Button loading={busy !== null} disabled={!mayBackup || busy !== null} onClick={() => void exportAll()}>دانلود پشتیبان</Button>
        </Card>
        <Card title="بازیابی در کسب‌وکار جدید">
          <p className="mb-3 text-sm">برای امنیت، بازیابی روی داده فعلی انجام نمی‌شود؛ یک کسب‌وکار جدید با همان داده ساخته می‌شود.</p>
          <div className="space-y-2">
            <Field label="فایل پشتیبان (.json.gz)">
              <FileField aria-label="فایل پشتیبان (.json.gz)" accept=".gz" chosen={file ? [file.name] : null} onFiles={([chosen]) => setFile(chosen ?? null)} />
            </Field>
            <Field label="نام کسب‌وکار بازیابی‌شده">
              <Input value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Button loading={busy !== null} disabled={!file || busy !== null} onClick={() => void restoreUpload()}>بازیابی</Button>
          </div>
        </Card>
      </div>
      <Card
        title="پشتیبان ابری خودکار"
        actions={mayBackup ? <Button size="sm" variant="secondary" loading={takeSnapshot.isPending} onClick={() => takeSnapshot.mutate()}>گرفتن نسخه الان</Button> : undefined}
      >
        <p className="mb-3 text-sm">
          هر روز یک نسخه کامل به‌طور خودکار در فضای ابری جداگانه نگهداری می‌شود (۳۰ نسخه آخر). هر نسخه را می‌توانید دانلود یا در یک کسب‌وکار جدید بازیابی کنید.
        </p>
        <ListView
          query={snapshots}
          items={snapshots.data}
          empty={{ title: "هنوز نسخه ابری گرفته نشده", description: "اولین نسخه خودکار تا ۲۴ ساعت آینده گرفته می‌شود." }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["زمان", "نوع", "حجم", "ردیف‌ها", ""]} />
              <tbody>
                {rows.map((s) => (
                  <tr key={s.id}>
                    <Td>{formatJalali(s.createdAt, "d MMMM yyyy HH:mm")}</Td>
                    <Td>{s.kind === "auto" ? <Badge tone="blue">خودکار</Badge> : <Badge tone="green">دستی</Badge>}</Td>
                    <Td>{s.sizeBytes == null ? "—" : backupSizeText(s.sizeBytes)}</Td>
                    <Td>{s.rows == null ? "—" : formatMoney(BigInt(Math.trunc(s.rows)))}</Td>
                    <Td className="flex gap-2">
                      <Button size="sm" variant="secondary" aria-label={`دانلود نسخه ${formatJalali(s.createdAt, "d MMMM HH:mm")}`} onClick={() => void downloadSnapshot(s)}>دانلود</Button>
                      {mayBackup && (
                        <Button size="sm" variant="secondary" loading={rowBusy === s.id} disabled={rowBusy !== null} onClick={() => void restoreSnapshot(s)}>بازیابی</Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
    </div>
  );
}

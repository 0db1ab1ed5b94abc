"use client";

import { useEffect, useState } from "react";
import { Button, Card, Check, CodeInput, Field, Select, useBusyAction } from "@/frame/ui";
import {
  getPlatform,
  type DesktopSystem,
  loadDeviceSettings,
  saveDeviceSettings,
  type DeviceSettings,
  type PaperWidth,
  type PlatformName,
  type PrinterRecord,
  type PrinterSettings,
} from "@/devices-pos/platform";
import { testPrintBytes } from "@/devices-pos/receipt";

const PLATFORM_LABELS: Record<PlatformName, string> = {
  windows: "ویندوز",
  android: "اندروید",
  web: "مرورگر (چاپ مستقیم فقط در نسخه ویندوز/اندروید)",
};

/**
 * The desktop program answers as "windows" wherever it runs; the card names
 * the system the user actually runs, and its printers as that system's.
 */
const SYSTEM_LABELS: Record<DesktopSystem, { name: string; usb: string }> = {
  windows: { name: "ویندوز", usb: "USB (چاپگر ویندوز)" },
  linux: { name: "لینوکس", usb: "USB (چاپگر لینوکس)" },
};

type Kind = PrinterSettings["kind"];

const KIND_OPTIONS: { kind: Kind; label: string; on: readonly PlatformName[] }[] = [
  { kind: "usb", label: "USB (چاپگر ویندوز)", on: ["windows"] },
  { kind: "network", label: "شبکه (IP)", on: ["windows", "android", "web"] },
  { kind: "bluetooth", label: "بلوتوث", on: ["android"] },
];

/** The settings without the members that are absent or undefined. */
function compact(settings: DeviceSettings): DeviceSettings {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(settings)) if (value !== undefined) out[key] = value;
  return out as DeviceSettings;
}

/**
 * The hardware of this installation: receipt printer, paper, automatic
 * receipt, cash drawer and scale port. Every change is stored at once.
 */
export function DeviceHardwareCard() {
  const [platform, setPlatform] = useState<PlatformName>("web");
  const [system, setSystem] = useState<DesktopSystem>("windows");
  const [settings, setSettings] = useState<DeviceSettings>({});
  const [printers, setPrinters] = useState<PrinterRecord[]>([]);
  const { busy, run } = useBusyAction();

  // Read once when first shown (local storage and the host exist only in the page).
  useEffect(() => {
    let live = true;
    const adapter = getPlatform();
    setPlatform(adapter.platform);
    if (adapter.system) setSystem(adapter.system);
    setSettings(loadDeviceSettings());
    adapter.listPrinters().then(
      (list) => live && setPrinters(Array.isArray(list) ? list : []),
      () => live && setPrinters([]),
    );
    return () => {
      live = false;
    };
  }, []);

  const update = (patch: Partial<DeviceSettings>) => {
    const next = compact({ ...settings, ...patch });
    setSettings(next);
    saveDeviceSettings(next);
  };

  const printer = settings.printer;
  const setPrinter = (patch: Partial<PrinterSettings>) => {
    if (printer) update({ printer: { ...printer, ...patch } });
  };

  const chooseKind = (kind: string) => {
    if (!kind) update({ printer: undefined });
    else update({ printer: { kind: kind as Kind, address: "", paper: printer?.paper ?? "80" } });
  };

  const testPrint = () =>
    run("print", async () => {
      if (!printer) return;
      await getPlatform().printRaw(printer, testPrintBytes());
      return "ارسال شد";
    });

  const listed = printer ? printers.filter((p) => p.kind === printer.kind) : [];
  const listedValue = printer && listed.some((p) => p.address === printer.address) ? printer.address : "";

  return (
    <Card title="سخت‌افزار این دستگاه">
      <p className="mb-3 text-sm text-gray-500 dark:text-gray-400">
        {"نسخه: " + (platform === "windows" ? SYSTEM_LABELS[system].name : PLATFORM_LABELS[platform])}
      </p>
      <div className="flex max-w-md flex-col gap-3">
        <Field label="نوع اتصال چاپگر">
          <Select value={printer?.kind ?? ""} onChange={(e) => chooseKind(e.target.value)}>
            <option value="">بدون چاپگر حرارتی</option>
            {KIND_OPTIONS.filter((o) => o.on.includes(platform)).map((o) => (
              <option key={o.kind} value={o.kind}>
                {o.kind === "usb" ? SYSTEM_LABELS[system].usb : o.label}
              </option>
            ))}
          </Select>
        </Field>

        {printer && (
          <>
            {printer.kind === "network" ? (
              <Field label="آدرس IP:پورت">
                <CodeInput
                  placeholder="192.168.1.50:9100"
                  value={printer.address}
                  onChange={(e) => setPrinter({ address: e.target.value })}
                />
              </Field>
            ) : (
              <Field label="چاپگر">
                <Select value={listedValue} onChange={(e) => setPrinter({ address: e.target.value })}>
                  <option value="">انتخاب</option>
                  {listed.map((p) => (
                    <option key={p.address} value={p.address}>
                      {p.name}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
            <Field label="عرض کاغذ">
              <Select value={printer.paper} onChange={(e) => setPrinter({ paper: e.target.value as PaperWidth })}>
                <option value="80">۸۰ میلی‌متر</option>
                <option value="58">۵۸ میلی‌متر</option>
              </Select>
            </Field>
            <div>
              <Button variant="outline" disabled={!printer.address} loading={busy === "print"} onClick={() => void testPrint()}>
                چاپ آزمایشی
              </Button>
            </div>
            <Check
              label="چاپ خودکار رسید پس از فروش"
              checked={settings.autoPrint === true}
              onCheckedChange={(autoPrint) => update({ autoPrint })}
            />
            <Check
              label="باز شدن کشوی پول در پرداخت نقدی"
              checked={settings.openDrawerOnCash === true}
              onCheckedChange={(openDrawerOnCash) => update({ openDrawerOnCash })}
            />
          </>
        )}

        {platform === "windows" && (
          <Field label="پورت ترازو (مثلاً COM3)">
            <CodeInput
              value={settings.scalePort ?? ""}
              onChange={(e) => update({ scalePort: e.target.value.trim() === "" ? undefined : e.target.value })}
            />
          </Field>
        )}
      </div>
    </Card>
  );
}

"use client";

import { useState } from "react";
import { Button, PageHeader, usePreloadWhenIdle } from "@/frame/ui";
import { vehicleWords } from "./model";
import { ByPart, GroupDialog } from "./ByPart";
import { ByVehicle, ModelDialog } from "./ByVehicle";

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

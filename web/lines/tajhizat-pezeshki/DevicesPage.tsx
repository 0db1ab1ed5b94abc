"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  Code,
  ListView,
  PageHeader,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { ReminderButton } from "@/archetypes/shared/lineKit";
import { MED_DEVICES_KEY, medDevicesQuery, remindServices } from "./queries";
import { SERVICE_STATES, type ServicedDevice, stateText, muted, longDate } from "./model";

// The dialogs come once the page is idle, or when first opened.
const RegisterDialog = lazyDialog(() => import("./DeviceDialogs").then((m) => m.RegisterDialog));
const ServiceDialog = lazyDialog(() => import("./DeviceDialogs").then((m) => m.ServiceDialog));

export { SERVICE_STATES, intervalMonths, stateText, type ServiceState, type ServicedDevice } from "./model";
export { MED_DEVICES_KEY } from "./queries";

export function DevicesPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const list = useQuery(medDevicesQuery());
  const [registering, setRegistering] = useState(false);
  const [servicing, setServicing] = useState<ServicedDevice | null>(null);
  usePreloadWhenIdle(RegisterDialog, ServiceDialog);
  const acting = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="سرویس دستگاه‌ها"
        description="سرویس و کالیبراسیون دوره‌ای دستگاه‌های مشتریان و ناوگان اجاره"
        actions={
          acting && (
            <>
              <ReminderButton remind={() => remindServices(qc)} label="پیامک یادآور سرویس" sentWords="پیامک یادآور ارسال شد" />
              <PageAction onClick={() => setRegistering(true)}>
                <Plus className="size-4" aria-hidden />
                ثبت دستگاه
              </PageAction>
            </>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "دستگاهی ثبت نشده", action: acting ? { label: "ثبت دستگاه", onClick: () => setRegistering(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["دستگاه", "مالک", "آخرین سرویس", "سرویس بعدی", "وضعیت", ""]} />
              <tbody>
                {rows.map((d) => (
                  <tr key={d.id} data-testid={`device-${d.serialNo}`}>
                    <Td>
                      <div>{d.device}</div>
                      <div className={muted}>
                        <Code>{d.serialNo}</Code>
                      </div>
                    </Td>
                    <Td>{d.owner ?? <Badge tone="blue">ناوگان اجاره</Badge>}</Td>
                    <Td>{longDate(d.lastServiceAt)}</Td>
                    <Td>
                      <div>{longDate(d.nextServiceAt)}</div>
                      <div className={muted}>{`هر ${toPersianDigits(d.intervalMonths)} ماه`}</div>
                    </Td>
                    <Td>
                      <Badge tone={SERVICE_STATES[d.state]?.tone ?? "neutral"}>{stateText(d.state, d.days)}</Badge>
                      {d.reminded && <div className={muted}>یادآور ارسال شد</div>}
                    </Td>
                    <Td>
                      {acting && (
                        <Button size="sm" variant="secondary" aria-label={`ثبت سرویس ${d.serialNo}`} onClick={() => setServicing(d)}>
                          ثبت سرویس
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
      {registering && <RegisterDialog onClose={() => setRegistering(false)} />}
      {servicing && <ServiceDialog device={servicing} onClose={() => setServicing(null)} />}
    </div>
  );
}

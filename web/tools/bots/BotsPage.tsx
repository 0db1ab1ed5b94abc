"use client";

import { useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  Field,
  ListView,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  useToast,
  type BadgeTone,
  Check,
  TableHead,
} from "@/frame/ui";
import { safeExternalUrl } from "@/tools/public";
import { botOrderDecided, BOTS_KEY, botsQuery, botsWritten, chatsQuery, connectBot, decideBotOrder, disconnectBot, ordersQuery, setBotFlag, unlinkBotChat } from "./queries";
import type { BotChat, BotInfo } from "./model";
export type { BotChat, BotInfo, BotOrder } from "./model";

type Flag = "enabled" | "sendInvoices" | "acceptOrders";

export { BOTS_KEY } from "./queries";
export { CHATS_KEY } from "./queries";

const PLATFORMS: Record<string, string> = { telegram: "تلگرام", bale: "بله" };
const GUIDES: Record<string, string> = {
  telegram: "در تلگرام به @BotFather پیام دهید، دستور /newbot را بفرستید، نام و شناسه بات را انتخاب کنید و توکن دریافتی را اینجا وارد کنید.",
  bale: "در بله به @botfather پیام دهید، گزینه ساخت بات جدید را بزنید و توکن دریافتی را اینجا وارد کنید.",
};
const ORDER_STATUS: Record<string, { label: string; tone: BadgeTone }> = {
  new: { label: "جدید", tone: "amber" }, done: { label: "پذیرفته", tone: "green" }, rejected: { label: "رد شده", tone: "neutral" },
};
const FLAGS: [Flag, string][] = [
  ["enabled", "بات فعال باشد"],
  ["sendInvoices", "ارسال خودکار فاکتور فروش به مشتری"],
  ["acceptOrders", "پذیرش سفارش متنی از مشتری"],
];
const when = (t: string | null) => (t ? formatJalali(t, "yyyy/MM/dd HH:mm") : "—");

function useReloadBots() {
  const qc = useQueryClient();
  return () => botsWritten(qc);
}

function ConnectCard() {
  const toast = useToast();
  const reload = useReloadBots();
  const [platform, setPlatform] = useState("telegram");
  const [token, setToken] = useState("");
  const connect = useMutation({
    mutationFn: () => connectBot({ platform, token: token.trim() }),
    onSuccess: (r) => { toast(`بات @${r.username} متصل شد`, "success"); setToken(""); void reload(); },
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <Card title="اتصال بات">
      <div className="space-y-2">
        <Field label="پیام‌رسان">
          <Select value={platform} onChange={(e) => setPlatform(e.target.value)}>
            {Object.entries(PLATFORMS).map(([k, v]) => <option key={k} value={k}>{v}</option>)}
          </Select>
        </Field>
        <p className="text-sm text-gray-600 dark:text-gray-400">{GUIDES[platform]}</p>
        <Field label="توکن بات">
          <CodeInput value={token} placeholder="123456789:ABCdefGhIJK" onChange={(e) => setToken(e.target.value)} />
        </Field>
        <Button disabled={token.trim().length < 10} loading={connect.isPending} onClick={() => connect.mutate()}>اتصال</Button>
      </div>
    </Card>
  );
}

function BotsCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const reload = useReloadBots();
  const bots = useQuery(botsQuery());
  const flag = useMutation({
    mutationFn: ({ platform, key, value }: { platform: string; key: Flag; value: boolean }) =>
      setBotFlag(platform, key, value),
    onMutate: async ({ platform, key, value }) => {
      await qc.cancelQueries({ queryKey: BOTS_KEY, exact: true });
      qc.setQueryData<BotInfo[]>(BOTS_KEY, (list) => list?.map((b) => (b.platform === platform ? { ...b, [key]: value } : b)));
    },
    onError: (e) => toast(errorText(e), "error"),
    onSettled: () => reload(),
  });
  const disconnect = async (b: BotInfo) => {
    if (!window.confirm(`اتصال بات ${b.label} قطع شود؟ همه گفتگوهای متصل هم جدا می‌شوند.`)) return;
    try {
      await disconnectBot(b.platform);
      toast("اتصال بات قطع شد", "success");
    } catch (e) {
      toast(errorText(e), "error");
    }
    void reload();
  };
  return (
    <Card title="بات‌های متصل">
      <ListView query={bots} items={bots.data} empty={{ title: "هنوز باتی متصل نشده", description: "پس از اتصال، لینک بات را به مشتریان بدهید؛ آن‌ها با اشتراک شماره موبایل متصل می‌شوند." }}>
        {(rows) => (
          <ul className="space-y-3">
            {rows.map((b) => (
              <li key={b.platform} className="rounded border p-3 dark:border-gray-700">
                <div className="flex flex-wrap items-center gap-2">
                  <span className="font-medium">{b.label}</span>
                  <BotLink bot={b} />
                  {b.enabled ? <Badge tone="green">فعال</Badge> : <Badge>غیرفعال</Badge>}
                  <span className="text-sm">{toPersianDigits(b.customers)} مشتری، {toPersianDigits(b.staff)} کارمند متصل</span>
                </div>
                <div className="mt-2 flex flex-wrap gap-4 text-sm">
                  {FLAGS.map(([key, label]) => (
                    <Check key={key} className="flex items-center gap-1" label={label} checked={b[key]} onCheckedChange={(on) => flag.mutate({ platform: b.platform, key, value: on })} />
                  ))}
                  <Button size="sm" variant="secondary" onClick={() => void disconnect(b)}>قطع اتصال</Button>
                </div>
              </li>
            ))}
          </ul>
        )}
      </ListView>
    </Card>
  );
}

function OrdersCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const orders = useQuery(ordersQuery());
  const decide = useMutation({
    mutationFn: ({ id, status }: { id: string; status: "done" | "rejected" }) =>
      decideBotOrder(id, status),
    onSuccess: () => { toast("نتیجه به مشتری اطلاع داده شد", "success"); void botOrderDecided(qc); },
    onError: (e) => toast(errorText(e), "error"),
  });
  return (
    <Card title="سفارش‌های رسیده از بات">
      <ListView query={orders} items={orders.data} empty={{ title: "سفارشی نرسیده است" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کد", "مشتری", "سفارش", "زمان", "وضعیت", ""]} />
            <tbody>
              {rows.map((o) => (
                <tr key={o.id}>
                  <Td kind="code">{o.id.slice(0, 6).toUpperCase()}</Td>
                  <Td>{o.personName}<div><Code>{o.mobile}</Code></div></Td>
                  <Td className="whitespace-pre-line">{o.text}</Td>
                  <Td>{when(o.createdAt)}</Td>
                  <Td><StatusBadge map={ORDER_STATUS} value={o.status} /></Td>
                  <Td>
                    {o.status === "new" && (
                      <div className="flex gap-1">
                        <Button size="sm" disabled={decide.isPending} onClick={() => decide.mutate({ id: o.id, status: "done" })}>پذیرش</Button>
                        <Button size="sm" variant="secondary" disabled={decide.isPending} onClick={() => decide.mutate({ id: o.id, status: "rejected" })}>رد</Button>
                      </div>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function ChatsCard() {
  const toast = useToast();
  const reload = useReloadBots();
  const chats = useQuery(chatsQuery());
  const unlink = async (c: BotChat) => {
    if (!window.confirm(`اتصال ${c.name} قطع شود؟`)) return;
    try {
      await unlinkBotChat(c.id);
    } catch (e) {
      toast(errorText(e), "error");
    }
    void reload();
  };
  return (
    <Card title="گفتگوهای متصل">
      <ListView query={chats} items={chats.data} empty={{ title: "هنوز کسی متصل نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["نام", "موبایل", "نوع", "پیام‌رسان", "آخرین فعالیت", ""]} />
            <tbody>
              {rows.map((c) => (
                <tr key={c.id}>
                  <Td>{c.name}</Td>
                  <Td><Code>{c.mobile}</Code></Td>
                  <Td>{c.kind === "staff" ? <Badge tone="green">کارمند/مدیر</Badge> : <Badge>مشتری</Badge>}</Td>
                  <Td>{PLATFORMS[c.platform] ?? c.platform}</Td>
                  <Td>{when(c.lastSeenAt)}</Td>
                  <Td><Button size="sm" variant="secondary" onClick={() => void unlink(c)}>قطع</Button></Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

export function BotsPage() {
  const { can } = useSession();
  const manage = can("settings.manage");
  return (
    <div className="space-y-4">
      <PageHeader title="بات تلگرام و بله"
        description="ارسال خودکار فاکتور، مانده حساب و لینک پرداخت به مشتری، ثبت سفارش، خلاصه روزانه و تأیید از راه دور برای مدیر" />
      {manage && <div className="grid gap-4 md:grid-cols-2"><ConnectCard /><BotsCard /></div>}
      {can("sales.read") && <OrdersCard />}
      {manage && <ChatsCard />}
    </div>
  );
}

/** The bot's "@username", opened outside the program (the system's browser or messenger) when its address is a web address. */
function BotLink({ bot }: { bot: BotInfo }) {
  const href = safeExternalUrl(bot.link);
  const name = <Code>@{bot.username}</Code>;
  if (!href) return name;
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] hover:underline">
      {name}
    </a>
  );
}

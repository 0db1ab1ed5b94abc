"use client";

import { useEffect, useState, type FormEvent } from "react";
import { useRouter } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, errorText } from "@/frame/api";
import { useSession, type UserMode } from "@/frame/session";
import { Button, Card, Field, Input, LoadingState, RecordView, Select, useToast, Form } from "@/frame/ui";
import { EDITION } from "@/framework/edition";
import { entryBrand } from "./brand";
import { EntryFrame } from "./EntryFrame";
import { myTenantsQuery } from "./queries";

export { fetchMyTenants, myTenantsQuery, myTenantsQueryKey, tenantSummarySchema, type TenantSummary } from "./queries";

/** The answer of a new business: its id. */
const createdTenantSchema = z.object({ tenant: z.object({ id: z.string().min(1) }) });

function TenantList() {
  const { selectTenant } = useSession();
  const router = useRouter();
  const query = useQuery(myTenantsQuery());
  if (query.isPending || query.isError) return <RecordView query={query}>{() => null}</RecordView>;

  // A build serves one edition; businesses of other editions are not offered here.
  const rows = (query.data ?? []).filter((row) => row.productId === EDITION.id);
  if (rows.length === 0) {
    return (
      <p className="py-4 text-center text-sm text-gray-600 dark:text-gray-300">
        {`هنوز کسب‌وکاری در ${EDITION.name.fa} ندارید. اولین کسب‌وکار را بسازید.`}
      </p>
    );
  }
  return (
    <ul className="flex flex-col gap-2">
      {rows.map((row) => (
        <li key={row.id}>
          <button
            type="button"
            className="flex w-full flex-col items-start gap-1 rounded-lg border border-gray-200 p-3 text-start transition hover:border-[var(--kelvaro-primary)] hover:bg-gray-50 dark:border-gray-700 dark:hover:bg-gray-800"
            onClick={() => {
              selectTenant(row.id);
              router.replace("/");
            }}
          >
            <span className="font-medium">{row.name}</span>
            <span className="text-xs text-gray-500 dark:text-gray-400">{row.role}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}

function NewTenantForm() {
  const { selectTenant } = useSession();
  const router = useRouter();
  const toast = useToast();
  const [name, setName] = useState("");
  const [mode, setMode] = useState<UserMode>("simple");
  const [pending, setPending] = useState(false);

  async function create(event: FormEvent) {
    event.preventDefault();
    if (pending) return;
    setPending(true);
    try {
      const answer = await apiRead(createdTenantSchema, "/tenants", {
        method: "POST",
        body: { productId: EDITION.id, name, mode },
        noTenant: true,
      });
      selectTenant(answer.tenant.id);
      router.replace("/");
    } catch (error) {
      toast(errorText(error), "error");
      setPending(false);
    }
  }

  return (
    <Card title="کسب‌وکار جدید">
      <Form className="flex flex-col gap-4" onSubmit={create}>
        <Field label="نام کسب‌وکار">
          <Input
            name="name"
            required
            minLength={2}
            placeholder="مثلاً آژانس مسافرتی سفرهای آبی"
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
        </Field>
        <Field label="حالت کاربری" hint="در حالت ساده اصطلاحات حسابداری نمایش داده نمی‌شود؛ بعداً قابل تغییر است.">
          <Select name="mode" value={mode} onChange={(e) => setMode(e.target.value as UserMode)}>
            <option value="simple">ساده (برای صاحب کسب‌وکار)</option>
            <option value="accountant">حسابدار (همه دفاتر و اسناد)</option>
          </Select>
        </Field>
        <Button type="submit" className="w-full" loading={pending}>
          ساخت کسب‌وکار
        </Button>
      </Form>
    </Card>
  );
}

export function BusinessesPage() {
  const { ready, auth, logout } = useSession();
  const router = useRouter();

  useEffect(() => {
    if (ready && auth === null) router.replace("/login");
  }, [ready, auth, router]);

  return (
    <EntryFrame brand={entryBrand()}>
      {!ready || auth === null ? (
        <LoadingState />
      ) : (
        <div className="flex flex-col gap-4">
          <Card
            title={`سلام ${auth.user.fullName}`}
            actions={
              <Button variant="ghost" size="sm" onClick={() => void logout()}>
                خروج
              </Button>
            }
          >
            <TenantList />
          </Card>
          <NewTenantForm />
        </div>
      )}
    </EntryFrame>
  );
}

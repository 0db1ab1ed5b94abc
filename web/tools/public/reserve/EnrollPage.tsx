"use client";

import { useState } from "react";
import { z } from "zod";
import { instantText, numberOrText, rialText } from "@/frame/api/answerShapes";
import { formatJalali, toPersianDigits, zoneClockDate } from "@/framework/value";
import { Money, cn, Outside } from "@/frame/ui";
import { safeExternalUrl, PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { CodeConfirmation, ConfirmationCard } from "./CodeConfirmation";
import { enrollInfoQuery, type EnrollInfo } from "./queries";

/** The enrolment's answer. */
const enrollReplySchema = z.object({
  number: numberOrText,
  startsAt: instantText,
  endsAt: instantText.nullable(),
  total: rialText,
  payUrl: z.string().nullable(),
});
type EnrollReply = z.infer<typeof enrollReplySchema>;

/** /enroll?t=<business>: enrolment in a course or membership plan with a texted code. */
export function EnrollPage() {
  return (
    <PublicPage>
      <Enroll />
    </PublicPage>
  );
}

function Enroll() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک ثبت‌نام ناقص است"
        inactiveText="ثبت‌نام فعال نیست"
        query={enrollInfoQuery(t)}
      >
        {(info) => <EnrollForm t={t} info={info} />}
      </PublicQuery>
    </PublicShell>
  );
}

function EnrollForm({ t, info }: { t: string; info: EnrollInfo }) {
  const [planId, setPlanId] = useState("");
  const [firstName, setFirstName] = useState("");
  const [lastName, setLastName] = useState("");
  const [done, setDone] = useState<EnrollReply | null>(null);

  if (done) {
    const payUrl = safeExternalUrl(done.payUrl);
    return (
      <ConfirmationCard title="ثبت‌نام انجام شد ✅">
        <p>
          شماره عضویت: {toPersianDigits(done.number)}، از {formatJalali(zoneClockDate(done.startsAt), "yyyy/MM/dd")}
          {done.endsAt && ` تا ${formatJalali(zoneClockDate(done.endsAt), "yyyy/MM/dd")}`}
        </p>
        <p>
          مبلغ شهریه: <Money value={done.total} />
        </p>
        {payUrl ? (
          <a href={payUrl} rel="noopener noreferrer" className="inline-block rounded-lg bg-primary px-4 py-2 text-primary-fg">
            پرداخت آنلاین شهریه
          </a>
        ) : (
          <p>برای پرداخت به مجموعه مراجعه کنید.</p>
        )}
      </ConfirmationCard>
    );
  }
  return (
    <div className="space-y-4 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <h1 className="text-xl font-bold">
        ثبت‌نام — <Outside>{info.name}</Outside>
      </h1>
      <div role="radiogroup" className="space-y-2">
        {info.plans.map((plan) => (
          <label key={plan.id} className={cn("flex cursor-pointer gap-2 rounded-lg border p-3", plan.full && "cursor-not-allowed opacity-50", planId === plan.id && "border-primary")}>
            <input type="radio" name="plan" value={plan.id} disabled={plan.full} checked={planId === plan.id} onChange={() => setPlanId(plan.id)} />
            <span>
              <Outside className="font-semibold">{plan.name}</Outside>
              {plan.full && " (تکمیل)"}
              <span className="block text-sm">
                <Money value={plan.price} />
                {plan.days ? `، ${toPersianDigits(plan.days)} روز` : ""}
                {plan.sessions ? `، ${toPersianDigits(plan.sessions)} جلسه` : ""}
              </span>
              {plan.schedule && <span className="block whitespace-pre-line text-sm text-gray-500 dark:text-gray-400">{plan.schedule}</span>}
            </span>
          </label>
        ))}
      </div>
      <CodeConfirmation<EnrollReply>
        kind="enroll"
        t={t}
        ready={planId !== ""}
        names={[
          { label: "نام", value: firstName, onChange: setFirstName },
          { label: "نام خانوادگی", value: lastName, onChange: setLastName },
        ]}
        submitLabel="تکمیل ثبت‌نام"
        body={() => ({ firstName: firstName.trim(), lastName: lastName.trim(), planId })}
        reply={enrollReplySchema}
        onDone={setDone}
      />
    </div>
  );
}

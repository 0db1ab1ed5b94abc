"use client";

import { useState } from "react";
import { Button, Field, Textarea, cn, Outside, useBusyAction } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { answerSurvey, publicSurveyQuery, type PublicSurvey } from "./queries";
import { errorText } from "@/frame/api";

export const SURVEY_FACES = ["😞", "🙁", "😐", "🙂", "😍"] as const;

/** /survey?t=<survey token>: the customer rates a recent purchase. */
export function SurveyPage() {
  return (
    <PublicPage>
      <Survey />
    </PublicPage>
  );
}

function Survey() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک نظرسنجی ناقص است"
        inactiveText="خطا"
        query={publicSurveyQuery(t)}
      >
        {(survey) => <SurveyForm t={t} survey={survey} />}
      </PublicQuery>
    </PublicShell>
  );
}

function SurveyForm({ t, survey }: { t: string; survey: PublicSurvey }) {
  const [score, setScore] = useState(0);
  const [comment, setComment] = useState("");
  const [done, setDone] = useState(survey.answered);
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run: runBusy } = useBusyAction({ onError: (e) => setError(errorText(e)) });
  const busy = running !== null;

  if (done) {
    // The thanks is all the page shows: it is the page's heading.
    return (
      <h1 className="rounded-xl bg-white p-6 text-center shadow dark:bg-gray-900">
        از این‌که نظرتان را با <Outside>{survey.store}</Outside> در میان گذاشتید سپاسگزاریم 🌷
      </h1>
    );
  }
  const send = async () => {
    await runBusy("send", async () => {
      setError(null);
      await answerSurvey(t, score, comment);
      setDone(true);
    });
  };
  return (
    <div className="space-y-4 rounded-xl bg-white p-6 text-center shadow dark:bg-gray-900">
      <h1 className="text-xl font-bold">{survey.store}</h1>
      <p>از خرید اخیر خود چقدر راضی بودید؟</p>
      <div className="flex justify-center gap-2">
        {SURVEY_FACES.map((face, i) => (
          <button
            key={face}
            type="button"
            aria-label={`امتیاز ${i + 1}`}
            aria-pressed={score === i + 1}
            onClick={() => setScore(i + 1)}
            className={cn("rounded-full border p-2 transition", score === i + 1 ? "scale-125 text-4xl" : "text-3xl")}
          >
            {face}
          </button>
        ))}
      </div>
      <Field label="توضیح (اختیاری)">
        <Textarea rows={3} value={comment} onChange={(e) => setComment(e.target.value)} />
      </Field>
      <Button onClick={() => void send()} disabled={score === 0} loading={busy}>
        ثبت نظر
      </Button>
      {error && <p className="text-red-600">{error}</p>}
    </div>
  );
}

"use client";

import { useMemo, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { errorText, shouldRetry } from "@/frame/api";
import { useSession } from "@/frame/session";
import { ErrorState, PageHeader, useToast, useBusyAction } from "@/frame/ui";
import { createDryRunGate, readWorkbook, type SheetRows } from "@/shared/spreadsheet";
import { configKey, initialAccountMap, type MigrationAnalysis, type SheetPlan } from "./config";
import { analyzeSheets, downloadWorkbookTemplate, migrationWritten, runMigration, type MigrationRunResult } from "./api";
import { AccountMapCard, ReviewCard, SheetPlanCard, SourceGuideCard, UploadCard } from "./MigrationSteps";

export type { MigrationRunResult, ReconciliationRow } from "./api";

const TITLE = "انتقال از نرم‌افزار دیگر";

export function MigrationPage() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const [chosenSource, setChosenSource] = useState("");
  const [sheets, setSheets] = useState<SheetRows[]>([]);
  const [analysis, setAnalysis] = useState<MigrationAnalysis | null>(null);
  const [plans, setPlans] = useState<SheetPlan[]>([]);
  const [amountUnit, setAmountUnit] = useState("");
  const [positiveIs, setPositiveIs] = useState("debit");
  const [accountMap, setAccountMap] = useState<Record<string, string>>({});
  const [result, setResult] = useState<MigrationRunResult | null>(null);
  const { busy, run: runAction } = useBusyAction();
  const gate = useRef(createDryRunGate<string>()).current;
  // The last analysis failed: said in the upload card with what it asked, so a retry asks the same.
  const [analysisFailure, setAnalysisFailure] = useState<{ error: unknown; sheets: SheetRows[]; source: string } | null>(null);

  const analyze = async (list: SheetRows[], source: string) => {
    await runAction("analyze", async () => {
      setAnalysisFailure(null);
      let reply: MigrationAnalysis;
      try {
        reply = await analyzeSheets({ sheets: list, ...(source ? { source } : {}) });
      } catch (error) {
        setAnalysisFailure({ error, sheets: list, source });
        return;
      }
      setAnalysis(reply);
      setPlans(reply.plans);
      setAmountUnit(reply.amountUnit === "ask" ? "" : reply.amountUnit);
      setAccountMap(initialAccountMap(reply.accountRows ?? []));
      setResult(null);
      // A new analysis is a new configuration: no earlier dry run vouches for it.
      gate.reset();
    });
  };

  const choose = async (files: readonly File[] | null) => {
    if (!files || files.length === 0) return;
    let list: SheetRows[];
    try {
      list = (await Promise.all(Array.from(files).map(readWorkbook))).flat().filter((s) => s.rows.length > 0);
    } catch (e) {
      toast(`فایل خوانده نشد: ${errorText(e)}`, "error");
      return;
    }
    if (list.length === 0) { toast("برگه‌ای با داده پیدا نشد", "error"); return; }
    setSheets(list);
    await analyze(list, chosenSource);
  };

  const accountRows = analysis?.accountRows ?? [];
  const hasBalances = plans.some((p) => p.entity === "account-balances");
  const unmapped = hasBalances ? accountRows.filter((r) => !accountMap[r.key]).length : 0;
  const ready = analysis !== null && amountUnit !== "" && plans.some((p) => p.entity !== null) && unmapped === 0;
  const key = useMemo(() => configKey(plans, amountUnit, positiveIs, accountMap, accountRows), [plans, amountUnit, positiveIs, accountMap, accountRows]);

  const run = async (dryRun: boolean) => {
    if (!ready || busy || !analysis) return;
    if (!dryRun) {
      if (!gate.isOpen(key) || result?.done) return;
      if (!window.confirm("اطلاعات به‌صورت یکجا ثبت شود؟")) return;
      gate.consume(key);
    }
    const ranKey = key;
    await runAction(dryRun ? "dry" : "final", async () => {
      const reply = await runMigration({
        sheets, source: analysis.source, dryRun, amountUnit: amountUnit || "rial", positiveIs,
        plans: plans.map((p) => ({ sheet: p.sheet, entity: p.entity, columns: p.columns })),
        accountMap: Object.fromEntries(Object.entries(accountMap).filter(([, v]) => v !== "")),
      });
      setResult(reply);
      if (dryRun) gate.record(ranKey, { errors: (reply.errors ?? []).map((e) => ({ row: e.origin, message: e.message })) });
      if (!dryRun && reply.done) {
        toast("اطلاعات با موفقیت منتقل شد", "success");
        void migrationWritten(qc);
      }
    });
  };

  if (!can("import.run")) return <PageHeader title={TITLE} description="مجوز ورود اطلاعات ندارید" />;

  const guideId = analysis?.source || chosenSource || "generic";
  const fields = analysis?.fields ?? {};
  const updatePlan = (i: number, next: SheetPlan) => setPlans((list) => list.map((p, j) => (j === i ? next : p)));
  const template = () =>
    void downloadWorkbookTemplate().catch((e) => toast(errorText(e), "error"));

  return (
    <div className="space-y-4">
      <PageHeader title={TITLE}
        description="خروجی Excel هلو، محک، سپیدار، پارمیس، حسابفا، دژاوو یا هر نرم‌افزاری را بارگذاری کنید؛ کالاها، اشخاص، موجودی، مانده‌ها، چک‌ها و تراز افتتاحیه یکجا منتقل و تطبیق داده می‌شوند" />
      <SourceGuideCard chosenSource={chosenSource} onSource={setChosenSource} guideId={guideId} />
      <UploadCard
        analysis={analysis}
        analyzing={busy === "analyze"}
        failure={analysisFailure && (
          <ErrorState
            error={analysisFailure.error}
            onRetry={shouldRetry(0, analysisFailure.error) ? () => void analyze(analysisFailure.sheets, analysisFailure.source) : undefined}
          />
        )}
        amountUnit={amountUnit}
        onAmountUnit={setAmountUnit}
        positiveIs={positiveIs}
        onPositiveIs={setPositiveIs}
        onFiles={(files) => void choose(files)}
        onSource={(source) => void analyze(sheets, source)}
        onTemplate={template}
      />
      {plans.map((p, i) => (
        <SheetPlanCard key={`${p.sheet}-${i}`} plan={p} sheet={sheets.find((s) => s.name === p.sheet) ?? sheets[i]} fields={fields} onChange={(next) => updatePlan(i, next)} />
      ))}
      {hasBalances && accountRows.length > 0 && (
        <AccountMapCard rows={accountRows} accounts={analysis?.accounts ?? []} accountMap={accountMap} onAccountMap={setAccountMap} />
      )}
      {analysis && (
        <ReviewCard
          amountUnit={amountUnit}
          unmapped={unmapped}
          busy={busy}
          ready={ready}
          finalOpen={gate.isOpen(key)}
          result={result}
          onRun={(dryRun) => void run(dryRun)}
        />
      )}
    </div>
  );
}

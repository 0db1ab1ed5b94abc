// Runs the accessibility engine (axe-core) in a page of the built export.
import { createRequire } from "node:module";
import type { Page } from "playwright-core";

const require = createRequire(import.meta.url);
const AXE = require.resolve("axe-core/axe.min.js");

/** WCAG 2.1 A and AA and the engine's best practice. */
export const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"];

export interface AxeFinding {
  id: string;
  impact: string | null;
  help: string;
  nodes: { target: string; html: string; summary: string }[];
}

/**
 * The engine's findings in the page (or under `within`, a selector), with the
 * rule that names must hold the visible words. Each node names its element
 * and says what failed.
 */
export async function axeFindings(page: Page, within?: string): Promise<AxeFinding[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ path: AXE });
  // Colours are read as they rest: a button caught fading in would be judged on a colour it only passes through.
  await page.addStyleTag({ content: "*, *::before, *::after { transition: none !important; animation: none !important; }" });
  return page.evaluate(
    async ({ tags, within }) => {
      const axe = (window as unknown as { axe: { run: (ctx: unknown, options: unknown) => Promise<{ violations: unknown[] }> } }).axe;
      const result = await axe.run(within ? { include: [within] } : document, {
        runOnly: { type: "tag", values: tags },
        rules: { "label-content-name-mismatch": { enabled: true } },
        resultTypes: ["violations"],
      });
      type V = { id: string; impact: string | null; help: string; nodes: { target: unknown[]; html: string; failureSummary?: string }[] };
      return (result.violations as V[]).map((v) => ({
        id: v.id,
        impact: v.impact,
        help: v.help,
        nodes: v.nodes.map((n) => ({ target: n.target.join(" "), html: n.html.slice(0, 200), summary: (n.failureSummary ?? "").slice(0, 300) })),
      }));
    },
    { tags: AXE_TAGS, within },
  );
}

/**
 * The findings a page may not have, one line per node: serious and critical
 * ones anywhere, moderate ones (a page without its level-one heading, content
 * outside the landmarks) but on the print pages, whose sheet is paper.
 */
export function failingLines(findings: readonly AxeFinding[], route: string): string[] {
  const moderateToo = !route.startsWith("/print/");
  return findings
    .filter((f) => f.impact === "serious" || f.impact === "critical" || (moderateToo && f.impact === "moderate"))
    .flatMap((f) => f.nodes.map((n) => `${f.id} (${f.impact}): ${n.target}  ${n.html}`));
}

/** The serious and critical findings, one line per node, for an assertion's message. */
export function seriousLines(findings: readonly AxeFinding[]): string[] {
  return findings
    .filter((f) => f.impact === "serious" || f.impact === "critical")
    .flatMap((f) => f.nodes.map((n) => `${f.id} (${f.impact}): ${n.target}  ${n.html}`));
}

/**
 * A service that answers what it is given and, for any other read, an empty
 * list (a paged one when the request asks for a page); other writes get an
 * empty object.
 */
export async function stubEmptyService(page: Page, apiBase: string, answers: Record<string, unknown> = {}) {
  await page.route(`${apiBase}/**`, async (route) => {
    const request = route.request();
    const cors = { "access-control-allow-origin": "*", "access-control-allow-headers": "*", "access-control-allow-methods": "*" };
    if (request.method() === "OPTIONS") return route.fulfill({ status: 204, headers: cors });
    const url = new URL(request.url());
    const path = url.pathname.slice(new URL(apiBase).pathname.length);
    const key = `${request.method()} ${path}`;
    const paged = url.searchParams.has("skip") || url.searchParams.has("take");
    const body = key in answers ? answers[key] : request.method() === "GET" ? (paged ? { items: [], total: 0 } : []) : {};
    return route.fulfill({ status: 200, headers: cors, contentType: "application/json", body: JSON.stringify(body) });
  });
}

/** Waits until no loading sign is left in the page (at most `ms`), and a frame for paint. */
export async function settled(page: Page, ms = 10_000): Promise<void> {
  await page
    .waitForFunction(() => !document.querySelector('[role="status"][aria-label="در حال بارگذاری"], [aria-busy="true"]'), undefined, { timeout: ms })
    .catch(() => undefined);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

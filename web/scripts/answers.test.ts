// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { WEB as web, sources } from "./sources";

// An answer belongs to what it was asked for. A component that puts an answer
// straight into its state (`setX(await ask(…))`, `ask(…).then(setX)`) shows
// it whatever the user changed while it was on its way: the customer picked
// since, the multiplier typed since. Such an answer goes through the kit's
// `useAnswerFor`, which keeps it only while the input is still the one asked
// for. The places below put an answer in state for a reason that makes a late
// one harmless; a new one is added here only with such a reason.
const ROOMS = ["app", "lines", "archetypes", "accounting", "documents", "devices-pos", "inventory-people", "tools", "travel", "shared", "frame"];
const STRAIGHT_INTO_STATE = /\bset[A-Z]\w*\(\s*await\b|\.then\(\s*set[A-Z]\w*\b|\.then\(\s*\(?\s*\w*\s*\)?\s*=>\s*set[A-Z]\w*\(/g;

/** file: setter → why a late answer does no harm there. */
const KNOWN: Record<string, Record<string, string>> = {
  "lines/electric/CablePage.tsx": { setAnswer: "the answer is drawn beside `asked`, the request it answers, set on the same press" },
  "lines/bashgah/DeskPage.tsx": { setResult: "the answer of a write (an entry), shown as what that press did" },
  "lines/ghannadi/CakeDialogs.tsx": { setDesign: "a file read on this device, not a service answer" },
  "archetypes/jobs/JobCardPanel.tsx": { setRevealed: "the job card's own secret, asked on a press; the card does not change under it" },
  "archetypes/weighted/WeightedPage.tsx": { setAnswer: "the scan queue answers the labels one after another, the last scanned last" },
  "archetypes/members/MembersPage.tsx": { setWelcome: "the answer of a write (a check-in), shown as what that press did" },
  "documents/lists/PhotoInvoice.tsx": { setResult: "the reading of the photo just sent, shown as what that press did" },
  "tools/developers/PortalPage.tsx": { setReply: "the console's reply to the request it sent, shown as that request's" },
  "tools/developers/AppsPage.tsx": { setMade: "the answer of a write (a sandbox made)" },
  "tools/manager/ManagerPage.tsx": { setPermission: "the browser's answer about notifications, not an input's" },
  "tools/integrations/NewConnectionPage.tsx": {
    setCode: "asked for the connection just made, which the page does not change",
    setTest: "asked for the connection just made, which the page does not change",
    setShare: "asked for the connection just made, which the page does not change",
  },
  "tools/import/ImportPage.tsx": { setRows: "a file read on this device, not a service answer" },
  "frame/search/help.tsx": { setAll: "the help topics of the build, the same whatever is asked" },
};

/** The state setters a file fills straight from an answer. */
function straightIntoState(text: string): string[] {
  return [...text.matchAll(STRAIGHT_INTO_STATE)].map((m) => /set[A-Z]\w*/.exec(m[0].replace(/^\.then/, ""))![0]);
}

describe("answers put in state", () => {
  it("the pattern finds an answer put straight into state, and leaves the kit's way alone", () => {
    expect(straightIntoState("setPreview(await previewReprice(request));")).toEqual(["setPreview"]);
    expect(straightIntoState("lastMeasures(id).then(setMeasures, () => undefined);")).toEqual(["setMeasures"]);
    expect(straightIntoState("lastMeasures(id).then((answer) => setMeasures(answer.measures));")).toEqual(["setMeasures"]);
    expect(straightIntoState("lastMeasures(id)\n  .then(\n    (answer) =>\n      setMeasures(answer))")).toEqual(["setMeasures"]);
    expect(straightIntoState("void preview.ask(request, () => previewReprice(request));")).toEqual([]);
    expect(straightIntoState("const answer = await save(qc, body);\nsetSaved(true);")).toEqual([]);
  });

  it("go through useAnswerFor, but where a late answer does no harm", () => {
    const found = ROOMS.flatMap((room) =>
      sources(join(web, room), ".tsx").flatMap((file) => {
        const name = relative(web, file);
        return straightIntoState(readFileSync(file, "utf8"))
          .filter((setter) => KNOWN[name]?.[setter] === undefined)
          .map((setter) => `${name}: ${setter}`);
      }),
    );
    expect(found).toEqual([]);
  });

  it("lists no place that no longer does it", () => {
    const stale = Object.entries(KNOWN).flatMap(([name, setters]) => {
      const there = new Set(straightIntoState(readFileSync(join(web, name), "utf8")));
      return Object.keys(setters)
        .filter((s) => !there.has(s))
        .map((s) => `${name}: ${s}`);
    });
    expect(stale).toEqual([]);
  });
});

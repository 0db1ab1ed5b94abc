// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { ROOMS, WEB as web, sources } from "./sources";

// A link the business gives someone else (a booking page, a public invoice,
// an embed code, an authorise address) is built by `publicUrl` /
// `publicBase` (frame/platform/publicAddress.ts), never from the page's own
// origin: in the program's window that origin is its private one
// (kelvaro://localhost, http://kelvaro.localhost), which no customer can open.
const OWN_ORIGIN = /\b(?:location|window|self|globalThis|document)\s*\.\s*(?:origin|host|hostname|protocol|port|URL|baseURI|domain)\b|\blocation\s*\.\s*href\b/g;

/** The files that read the page's own address for a reason of their own, and the reason. */
const ALLOWED: Record<string, string> = {
  "frame/platform/publicAddress.ts": "the one place that decides the public address",
  "frame/api/client.ts": "resolves the service address, which may be given relative to the page",
  "frame/drafts/leave.ts": "tells a link to another page of this program from one that leaves it",
  "tools/integrations/vocabulary.ts": "a feed's address is the service's, resolved like the client's",
};

describe("links for someone else", () => {
  it.each([
    ["window.location.origin + \"/verify?t=\"", true],
    ["`${location.origin}/portal?t=${t}`", true],
    ["const origin = window.location.origin;", true],
    ["new URL(path, location.href)", true],
    ["window.location.host", true],
    ["document.URL", true],
    ["publicUrl(\"book\", { t })", false],
    ["window.location.pathname + window.location.search", false],
    ["window.location.assign(url)", false],
  ])("the pattern reads %s as the page's own address: %s", (text, found) => {
    expect((text.match(OWN_ORIGIN) ?? []).length > 0).toBe(found);
  });

  it("are built from the public address, not the page's own origin", () => {
    const found = ROOMS.flatMap((room) =>
      sources(join(web, room))
        .filter((file) => !(relative(web, file) in ALLOWED))
        .flatMap((file) => [...readFileSync(file, "utf8").matchAll(OWN_ORIGIN)].map((m) => `${relative(web, file)}: ${m[0]}`)),
    );
    expect(found).toEqual([]);
  });
});

// The program users install (the stripped copy of the build) has no
// automation hooks: started by the engine's WebDriver server exactly as the
// roads start the automated variant, it gives no session, while the
// automated variant, asked the same way, gives one at once.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { alive, childrenOf, exeOf, freePort, sleep, startXvfb } from "./window";

const RELEASE = process.env.KELVARO_RELEASE_EXE ?? "";
const AUTOMATED = process.env.KELVARO_AUTOMATED_EXE ?? "";
const DRIVER = process.env.WEBKIT_WEBDRIVER || "WebKitWebDriver";
/** Far longer than the automated variant takes to give its session on a quiet machine (about 2 s). */
const REFUSAL_MS = 20_000;
/** What the automated variant is given on a machine loaded several times over its cores. */
const SESSION_MS = 120_000;

const stop: (() => void)[] = [];
let driverUrl = "";
let driverPid = 0;

beforeAll(async () => {
  const x = await startXvfb();
  stop.push(() => x.process.kill("SIGTERM"));
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`, "--replace-on-new-session"], {
    stdio: "ignore",
    env: { ...process.env, DISPLAY: x.display, XDG_DATA_HOME: "/tmp/kelvaro-release-check", NO_AT_BRIDGE: "1" },
  });
  stop.push(() => driver.kill("SIGTERM"));
  driverPid = driver.pid!;
  driverUrl = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      if ((await fetch(`${driverUrl}/status`)).ok) break;
    } catch {
      if (i > 100) throw new Error(`${DRIVER} did not start`);
      await sleep(100);
    }
  }
});

afterAll(() => {
  for (const end of stop.reverse()) end();
});

/** Asks the driver for a session on `binary`: its id, or why there is none. */
async function askSession(binary: string, wait: number): Promise<{ id?: string; refused: string }> {
  try {
    const res = await fetch(`${driverUrl}/session`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } } } }),
      signal: AbortSignal.timeout(wait),
    });
    const answer = (await res.json()) as { value: { sessionId?: string; error?: string; message?: string } };
    return { id: answer.value.sessionId, refused: `${answer.value.error}: ${answer.value.message}` };
  } catch (error) {
    return { refused: `no answer within ${wait / 1000} s (${(error as Error).name})` };
  }
}

/** Ends the program the driver started for `binary`. */
function endProgram(binary: string): boolean {
  const pid = childrenOf(driverPid).find((p) => exeOf(p) === binary);
  if (pid === undefined) return false;
  process.kill(pid, "SIGKILL");
  return true;
}

describe("automation in the installed program", () => {
  it("links none of the engine's automation calls, which the automated variant does", () => {
    const call = Buffer.from("webkit_web_context_set_automation_allowed");
    expect(readFileSync(AUTOMATED).includes(call)).toBe(true);
    expect(readFileSync(RELEASE).includes(call)).toBe(false);
  });

  it("refuses the session the automated variant gives", async () => {
    const release = await askSession(RELEASE, REFUSAL_MS);
    expect(release.id, `the installed program gave a session (${release.refused})`).toBeUndefined();
    // It was started and runs on; it just will not be driven.
    expect(childrenOf(driverPid).some((p) => exeOf(p) === RELEASE && alive(p))).toBe(true);
    endProgram(RELEASE);

    const automated = await askSession(AUTOMATED, SESSION_MS);
    expect(automated.id, automated.refused).toMatch(/^[0-9a-f-]{36}$/);
    await fetch(`${driverUrl}/session/${automated.id}`, { method: "DELETE" });
    endProgram(AUTOMATED);
  }, 240_000);
});

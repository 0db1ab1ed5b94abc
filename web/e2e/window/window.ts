// The program's own window, driven as a user meets it: the automated test
// variant of the desktop program (kelvaro-safar-automated, the same shell
// and export as the program installed, which may be driven when started with
// "--automation") under a private Xvfb, started and driven by the engine's
// own WebDriver server (WebKitWebDriver), its service requests sent through
// the WebDriver proxy setting to the stub of ../service.ts, which allows
// exactly the origins and headers the README lists.
//
// Run by CTest (`ctest -R road_a` in the build), which names the program in
// KELVARO_AUTOMATED_EXE and the folder for profiles and pictures in
// KELVARO_ROAD_OUT. With KELVARO_ROAD_TRACE set, every look-up is printed.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, readlinkSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { Capabilities, Key, WebDriver, type WebElement } from "selenium-webdriver";
import * as http from "selenium-webdriver/http";
import { afterAll, beforeAll } from "vitest";
import { startService, type Service } from "../service";

const EXE = process.env.KELVARO_AUTOMATED_EXE ?? "";
const OUT = process.env.KELVARO_ROAD_OUT ?? "";
const DRIVER = process.env.WEBKIT_WEBDRIVER || "WebKitWebDriver";

// Every wait is for a state (an element shown, a value, a notice seen, a
// request received); the limits below only end a road that will never get
// there, and are meant to be met by a machine loaded several times over its
// cores (other builds and tests beside the roads), where a quiet one needs a
// tenth of them.
/** The first load of a page reads its chunks through the app scheme with a cold cache. */
export const FIRST_LOAD_MS = 120_000;
/** How long a step waits for what it looks for. */
export const STEP_MS = 60_000;
/** How long one step of a road may take in all. */
const STEP_LIMIT_MS = 300_000;
/** How long a failed step waits for the window to answer a trivial script. */
const PROBE_MS = 10_000;
/**
 * The window's double-click time in the road's profile. The driver sends a
 * double click as one action (press, release, press, release), but each event
 * waits until the page has taken the one before it, and the engine counts the
 * second press as a double click only within the system's double-click time
 * of the first (400 ms by default), which a loaded machine overruns (1.5 s
 * apart at a load of seven times the cores). A second click on one spot
 * within this time counts as a double click too; of the pages the roads
 * visit, only the voucher lines act on one, and no road clicks there twice.
 */
const DOUBLE_CLICK_MS = 10_000;

export function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address() as { port: number };
      server.close(() => done(port));
    });
  });
}

export const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** A private Xvfb; its display name once it is ready. */
export function startXvfb(): Promise<{ display: string; process: ChildProcess }> {
  return new Promise((done, fail) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"], {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    let text = "";
    xvfb.on("error", fail);
    xvfb.stdio[3]!.on("data", (chunk: Buffer) => {
      text += chunk.toString();
      if (text.includes("\n")) done({ display: `:${text.trim()}`, process: xvfb });
    });
    xvfb.on("exit", (code) => fail(new Error(`Xvfb ended with status ${code} before it was ready`)));
  });
}

/** The processes whose parent is `pid`. */
export function childrenOf(pid: number): number[] {
  const found: number[] = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (ppid === pid) found.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return found;
}

export function alive(pid: number): boolean {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2)[0] !== "Z";
  } catch {
    return false;
  }
}

export function exeOf(pid: number): string {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return "";
  }
}

/** Where a failure is told: the road and its step, and a picture of the window. */
export class RoadFailure extends Error {}

export interface WindowRoad {
  /** The stub service: its calls, and whether it can be reached. */
  readonly service: Service;
  /** The session on the program's window. */
  readonly driver: WebDriver;
  /** Starts the program (again) under the driver, with the same profile as before. */
  start(): Promise<void>;
  /** Ends the program with SIGKILL, as a power cut would, and waits until its web processes are gone too. */
  kill(): Promise<void>;
  /** Runs one step of the road; a failure names the road and the step and keeps a picture of the window. */
  step<T>(name: string, body: () => Promise<T>): Promise<T>;
}

/**
 * The window for the tests of one road file: a display, the stub service, the
 * driver and a fresh profile, set up before the tests and ended after them.
 */
export function useWindow(road: string): WindowRoad {
  let xvfb: ChildProcess | undefined;
  let driverProcess: ChildProcess | undefined;
  let driverUrl = "";
  let service: Service | undefined;
  let driver: WebDriver | undefined;
  const out = join(OUT || "/tmp", `window-${road}`);
  let driverLog = "";

  const programPid = (): number | undefined =>
    driverProcess?.pid === undefined ? undefined : childrenOf(driverProcess.pid).find((pid) => exeOf(pid) === EXE);

  /**
   * Whether the window still answers: a trivial script under a short bound,
   * its time, and the notices the page has shown; or whether the program is
   * gone.
   */
  const windowState = async (): Promise<{ answering: boolean; told: string }> => {
    const running = programPid() !== undefined;
    if (!driver) return { answering: false, told: `no (no session; program ${running ? "running" : "not running"})` };
    const started = Date.now();
    let timer: NodeJS.Timeout | undefined;
    try {
      const late = new Promise<never>((_, fail) => {
        timer = setTimeout(() => fail(new Error(`no answer within ${PROBE_MS / 1000} s`)), PROBE_MS);
      });
      const page = (await Promise.race([driver.executeScript(PAGE_STATE), late])) as PageState;
      const quote = (list: string[]) => list.map((t) => `"${t}"`).join(", ");
      return {
        answering: true,
        told:
          `yes (${Date.now() - started} ms), at ${page.address} (${page.ready})` +
          (page.headings.length ? `\n  headings: ${quote(page.headings)}` : "") +
          (page.alerts.length ? `\n  alerts: ${quote(page.alerts)}` : "") +
          (page.notices.length ? `\n  notices shown on the page: ${quote(page.notices)}` : ""),
      };
    } catch (error) {
      const why = error instanceof Error ? error.message.split("\n")[0] : String(error);
      return { answering: false, told: `no (${Date.now() - started} ms: ${why}; program ${running ? "running" : "not running"})` };
    } finally {
      clearTimeout(timer);
    }
  };

  /** The bodies of the last requests the service did not know (an error report says what went wrong). */
  const unknownBodies = (svc: NonNullable<typeof service>): string =>
    svc.calls
      .filter((c) => svc.unexpected.includes(`${c.method} ${c.path}`))
      .slice(-3)
      .map((c) => `\n  ${c.method} ${c.path}: ${JSON.stringify(c.body ?? null).slice(0, 600)}`)
      .join("");

  /** What the stub service last received, and what it refused or did not know. */
  const serviceState = (): string => {
    if (!service) return "not running";
    const last = service.calls.slice(-5).map((c) => `${c.method} ${c.path}`);
    return (
      `${service.calls.length} requests${last.length ? `, the last ${last.join(", ")}` : ""}` +
      (service.unexpected.length ? `; unknown: ${service.unexpected.join(", ")}` : "") +
      unknownBodies(service) +
      (service.refused.length ? `; refused: ${service.refused.join(", ")}` : "")
    );
  };

  const handle: WindowRoad = {
    get service() {
      if (!service) throw new Error("the stub service is not running");
      return service;
    },
    get driver() {
      if (!driver) throw new Error("the program is not running under the driver");
      return driver;
    },
    async start() {
      const caps = new Capabilities({
        "webkitgtk:browserOptions": { binary: EXE, args: ["--automation"] },
        // Every request of the window to the service's address goes to the stub.
        proxy: { proxyType: "manual", httpProxy: handle.service.proxy },
      });
      driver = await WebDriver.createSession(new http.Executor(new http.HttpClient(driverUrl)), caps);
      await driver.manage().setTimeouts({ implicit: 0, pageLoad: FIRST_LOAD_MS, script: STEP_MS });
    },
    async kill() {
      const pid = programPid();
      if (pid === undefined) throw new Error("the program is not running");
      const helpers = childrenOf(pid);
      process.kill(pid, "SIGKILL");
      driver = undefined;
      // The web and network processes notice that the program is gone and end.
      const until = Date.now() + 10_000;
      while ([pid, ...helpers].some(alive) && Date.now() < until) await sleep(50);
      for (const p of helpers.filter(alive)) process.kill(p, "SIGKILL");
    },
    async step(name, body) {
      const started = Date.now();
      let timer: NodeJS.Timeout | undefined;
      try {
        // A step whose driver command never answers fails too, naming itself.
        const limit = new Promise<never>((_, fail) => {
          timer = setTimeout(() => fail(new Error(`the step took longer than ${STEP_LIMIT_MS / 1000} s`)), STEP_LIMIT_MS);
        });
        const result = await Promise.race([body(), limit]);
        console.log(`window road ${road}: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        return result;
      } catch (error) {
        const state = await windowState();
        let picture = "(no picture: the window could not be photographed)";
        try {
          if (driver && state.answering) {
            const file = join(out, `${name.replace(/[^\p{L}\p{N}]+/gu, "-")}.png`);
            const shot = driver.takeScreenshot();
            const late = new Promise<never>((_, fail) => setTimeout(() => fail(new Error("no picture")), 30_000));
            writeFileSync(file, await Promise.race([shot, late]), "base64");
            picture = file;
          }
        } catch {
          // the window is gone
        }
        const message = error instanceof Error ? error.message : String(error);
        throw new RoadFailure(
          `window road ${road}, step "${name}" (after ${((Date.now() - started) / 1000).toFixed(1)} s): ${message}\n` +
            `  window answering: ${state.told}\n` +
            `  service: ${serviceState()}\n` +
            `  screenshot: ${picture}`,
          { cause: error },
        );
      } finally {
        clearTimeout(timer);
      }
    },
  };

  beforeAll(async () => {
    if (!EXE) throw new Error("KELVARO_AUTOMATED_EXE names no program: run the roads through CTest (ctest -R road)");
    rmSync(out, { recursive: true, force: true });
    mkdirSync(join(out, "config", "gtk-3.0"), { recursive: true });
    // The toolkit's own settings file in the profile's configuration folder.
    writeFileSync(join(out, "config", "gtk-3.0", "settings.ini"), `[Settings]\ngtk-double-click-time=${DOUBLE_CLICK_MS}\n`);
    const x = await startXvfb();
    xvfb = x.process;
    service = await startService({ siteOrigin: "kelvaro://localhost" });
    const port = await freePort();
    driverProcess = spawn(DRIVER, [`--port=${port}`, "--replace-on-new-session"], {
      stdio: ["ignore", "pipe", "pipe"],
      env: {
        ...process.env,
        DISPLAY: x.display,
        XDG_DATA_HOME: join(out, "data"),
        XDG_CACHE_HOME: join(out, "cache"),
        XDG_CONFIG_HOME: join(out, "config"),
        NO_AT_BRIDGE: "1",
      },
    });
    // The driver's and the program's own lines, shown when a road fails.
    const keep = (chunk: Buffer) => {
      driverLog += chunk.toString();
    };
    driverProcess.stdout!.on("data", keep);
    driverProcess.stderr!.on("data", keep);
    driverUrl = `http://127.0.0.1:${port}`;
    const until = Date.now() + 30_000;
    for (;;) {
      try {
        if ((await fetch(`${driverUrl}/status`)).ok) break;
      } catch {
        // not listening yet
      }
      if (Date.now() > until) throw new Error(`${DRIVER} did not answer on ${driverUrl}:\n${driverLog}`);
      await sleep(100);
    }
  }, 60_000);

  // Ended from outside (CTest's time limit): the display, the driver and the
  // program it started end too.
  const endAll = () => {
    const pid = programPid();
    if (pid !== undefined) process.kill(pid, "SIGKILL");
    driverProcess?.kill("SIGTERM");
    xvfb?.kill("SIGTERM");
  };
  const onSignal = () => {
    endAll();
    process.exit(1);
  };
  process.once("SIGTERM", onSignal);
  process.once("SIGINT", onSignal);

  afterAll(async () => {
    try {
      await driver?.quit();
    } catch {
      // the program ended already
    }
    endAll();
    await service?.close();
    writeFileSync(join(out, "driver.log"), driverLog);
  }, 30_000);

  return handle;
}

// ---- finding what a user sees ------------------------------------------------

/** A name as the user reads it: the exact text, or a pattern. */
export type Name = string | RegExp;

/** What to look for, as a user would: an element of a role with a name, a text, a labelled field. */
export interface Target {
  role?: "button" | "link" | "textbox" | "combobox" | "option" | "dialog" | "row" | "cell" | "heading" | "checkbox";
  name?: Name;
  text?: Name;
  placeholder?: string;
  css?: string;
  /** Inside this one (the first found). */
  within?: Target;
  nth?: number;
}

type Wire = Omit<Target, "name" | "text" | "within"> & {
  name?: { source: string; flags: string } | string;
  text?: { source: string; flags: string } | string;
  within?: Wire;
};

function wire(t: Target): Wire {
  const n = (v: Name | undefined) => (v instanceof RegExp ? { source: v.source, flags: v.flags } : v);
  return { ...t, name: n(t.name), text: n(t.text), within: t.within && wire(t.within) };
}

export function describeTarget(t: Target): string {
  const parts = [
    t.role && `${t.role}`,
    t.name !== undefined && `named ${String(t.name)}`,
    t.text !== undefined && `with the text ${String(t.text)}`,
    t.placeholder && `with the placeholder ${t.placeholder}`,
    t.css && `matching ${t.css}`,
    t.nth !== undefined && `(number ${t.nth + 1})`,
  ].filter(Boolean);
  return parts.join(" ") + (t.within ? ` inside the ${describeTarget(t.within)}` : "");
}

// Runs in the page before every look-up: from the first look on a page, every
// notice that appears in a live region (the frame's notices) is kept with its
// text, so that a road finds a notice that came and went (they stay a few
// seconds) while a loaded machine was slow to look.
const WATCH_NOTICES = `
if (!window.__kelvaroNotices) {
  const kept = (window.__kelvaroNotices = []);
  const note = (node) => {
    if (node.nodeType !== 1 || !node.parentElement || !node.parentElement.closest('[aria-live]')) return;
    const text = (node.textContent || '').replace(/\\s+/g, ' ').trim();
    if (text) kept.push({ text, taken: false });
  };
  new MutationObserver((records) => {
    for (const record of records) record.addedNodes.forEach(note);
  }).observe(document.documentElement, { childList: true, subtree: true });
}
`;

// The texts of the notices the page has shown.
const NOTICES_SHOWN = `return (window.__kelvaroNotices || []).map((n) => n.text);`;

interface PageState {
  address: string;
  ready: string;
  headings: string[];
  alerts: string[];
  notices: string[];
}

// Runs in the page when a step failed: where it is and what it shows.
const PAGE_STATE = `
const texts = (selector) =>
  Array.from(document.querySelectorAll(selector)).map((el) => (el.textContent || '').replace(/\\s+/g, ' ').trim().slice(0, 120)).filter(Boolean).slice(0, 5);
return {
  address: location.pathname + location.search,
  ready: document.readyState,
  headings: texts('h1, h2, [role=heading]'),
  alerts: texts('[role=alert], [role=alertdialog]'),
  notices: (window.__kelvaroNotices || []).map((n) => n.text),
};
`;

// Runs in the page: whether a notice with the text has been shown, kept or
// still there; a kept one found is taken, so that the next look waits for a
// notice of its own.
const TAKE_NOTICE = `${WATCH_NOTICES}
const want = arguments[0];
const norm = (s) => (s || '').replace(/\\s+/g, ' ').trim();
const matches = (v) => (typeof want === 'string' ? norm(v) === norm(want) : new RegExp(want.source, want.flags).test(norm(v)));
const kept = window.__kelvaroNotices.filter((n) => matches(n.text));
const fresh = kept.find((n) => !n.taken);
if (fresh) {
  fresh.taken = true;
  return true;
}
// Shown before the page was first looked at.
return kept.length === 0 && Array.from(document.querySelectorAll('[aria-live] > *')).some((el) => matches(el.textContent));
`;

// Runs in the page: every shown element that matches, by role and accessible
// name as the page's own markup gives them.
const FIND = `${WATCH_NOTICES}
const spec = arguments[0];
const ROLES = {
  button: 'button, input[type=button], input[type=submit], [role=button]',
  link: 'a[href], [role=link]',
  textbox: 'input:not([type]), input[type=text], input[type=search], input[type=tel], input[type=email], input[type=password], input[type=number], textarea, [role=textbox]',
  combobox: 'select, [role=combobox]',
  option: 'option, [role=option]',
  dialog: 'dialog, [role=dialog], [role=alertdialog]',
  row: 'tr, [role=row]',
  cell: 'td, th, [role=cell], [role=gridcell]',
  heading: 'h1, h2, h3, h4, h5, h6, [role=heading]',
  checkbox: 'input[type=checkbox], [role=checkbox], [role=switch]',
};
const norm = (s) => (s || '').replace(/\\s+/g, ' ').trim();
const matches = (value, want) => {
  if (want === undefined) return true;
  const v = norm(value);
  return typeof want === 'string' ? v === norm(want) : new RegExp(want.source, want.flags).test(v);
};
const textOf = (el) => norm(el.innerText !== undefined && el.offsetParent !== null ? el.innerText : el.textContent);
const nameOf = (el) => {
  const label = el.getAttribute('aria-label');
  if (label) return label;
  const by = el.getAttribute('aria-labelledby');
  if (by) return by.split(/\\s+/).map((id) => textOf(document.getElementById(id) || document.createElement('i'))).join(' ');
  if (el.labels && el.labels.length) return Array.from(el.labels).map(textOf).join(' ');
  if (/^(INPUT|TEXTAREA|SELECT)$/.test(el.tagName)) return el.getAttribute('title') || '';
  return textOf(el) || el.getAttribute('title') || '';
};
const shown = (el) => {
  if (el.tagName === 'OPTION') return true;
  const r = el.getClientRects();
  if (!r.length) return false;
  const s = getComputedStyle(el);
  return s.visibility !== 'hidden' && s.display !== 'none';
};
const find = (spec, root) => {
  let scope = root;
  if (spec.within) {
    const outer = find(spec.within, root);
    if (!outer.length) return [];
    scope = outer[0];
  }
  const selector = spec.css || (spec.role ? ROLES[spec.role] : spec.placeholder ? '[placeholder]' : '*');
  let list = Array.from(scope.querySelectorAll(selector)).filter(shown);
  if (spec.placeholder !== undefined) list = list.filter((el) => el.getAttribute('placeholder') === spec.placeholder);
  if (spec.name !== undefined) list = list.filter((el) => matches(nameOf(el), spec.name));
  if (spec.text !== undefined) {
    list = list.filter((el) => matches(textOf(el), spec.text));
    // The innermost element holding the text, as a user points at it.
    if (!spec.role && !spec.css) list = list.filter((el) => !list.some((other) => other !== el && el.contains(other)));
  }
  if (spec.nth !== undefined) list = list.slice(spec.nth, spec.nth + 1);
  return list;
};
return find(spec, document);
`;

/** Every shown element that matches now. */
export async function findAll(driver: WebDriver, target: Target): Promise<WebElement[]> {
  if (process.env.KELVARO_ROAD_TRACE) console.log(`looking for ${describeTarget(target)}`);
  return (await driver.executeScript(FIND, wire(target))) as WebElement[];
}

/** Waits until `target` is shown and gives it. */
export async function find(driver: WebDriver, target: Target, timeout = STEP_MS): Promise<WebElement> {
  const until = Date.now() + timeout;
  for (;;) {
    try {
      const [first] = await findAll(driver, target);
      if (first) return first;
    } catch (error) {
      // A page that is being replaced answers no script for a moment.
      if (Date.now() > until) throw error;
    }
    if (Date.now() > until) throw new Error(`no ${describeTarget(target)} within ${timeout / 1000} s`);
    await sleep(100);
  }
}

/** Waits until `target` is no longer shown. */
export async function gone(driver: WebDriver, target: Target, timeout = STEP_MS): Promise<void> {
  const until = Date.now() + timeout;
  while ((await findAll(driver, target)).length > 0) {
    if (Date.now() > until) throw new Error(`the ${describeTarget(target)} is still shown after ${timeout / 1000} s`);
    await sleep(100);
  }
}

/** Clicks `target` once it is shown, as a user does (the driver's own pointer). */
export async function click(driver: WebDriver, target: Target, timeout = STEP_MS): Promise<void> {
  const until = Date.now() + timeout;
  for (;;) {
    const element = await find(driver, target, Math.max(1, until - Date.now()));
    try {
      if (await element.isEnabled()) {
        await element.click();
        return;
      }
    } catch (error) {
      // Replaced under the pointer, or still covered while a dialog opens.
      if (Date.now() > until) throw error;
    }
    if (Date.now() > until) throw new Error(`the ${describeTarget(target)} stayed disabled for ${timeout / 1000} s`);
    await sleep(100);
  }
}

/**
 * Double-clicks `target` as a user does: one action of the driver (the
 * pointer moved onto it, pressed and released twice), which the page must
 * take as a double click, not as two single clicks.
 */
export async function doubleClick(driver: WebDriver, target: Target, timeout = STEP_MS): Promise<void> {
  const element = await find(driver, target, timeout);
  await driver.executeScript(WATCH_CLICKS);
  await driver.actions().doubleClick(element).perform();
  let clicks: { presses: number[]; counts: number[]; doubled: boolean } = { presses: [], counts: [], doubled: false };
  await until(
    "the presses the page received",
    async () => {
      clicks = (await driver.executeScript(TAKE_CLICKS)) as typeof clicks;
      return clicks.presses.length >= 2;
    },
    true,
    timeout,
  );
  const gap = Math.round(clicks.presses[1] - clicks.presses[0]);
  if (!clicks.doubled)
    throw new Error(
      `the page took the double click on the ${describeTarget(target)} as ${clicks.presses.length} single clicks ` +
        `${gap} ms apart (click counts ${clicks.counts.join(", ")}): more than the window's double-click time`,
    );
  console.log(`the double click on the ${describeTarget(target)}: its presses ${gap} ms apart`);
}

// Runs in the page: keeps the presses of the pointer (when, and the click
// count the engine gave each) and whether a double click came.
const WATCH_CLICKS = `
const kept = (window.__kelvaroClicks = { presses: [], counts: [], doubled: false });
if (!window.__kelvaroClicksWatched) {
  window.__kelvaroClicksWatched = true;
  document.addEventListener('mousedown', (e) => {
    window.__kelvaroClicks.presses.push(e.timeStamp);
    window.__kelvaroClicks.counts.push(e.detail);
  }, true);
  document.addEventListener('dblclick', () => { window.__kelvaroClicks.doubled = true; }, true);
}
`;
const TAKE_CLICKS = `return window.__kelvaroClicks;`;

/** Presses a chord: the modifiers held down while `key` is pressed, all one action of the driver. */
export async function chord(driver: WebDriver, modifiers: string[], key: string): Promise<void> {
  let actions = driver.actions();
  for (const m of modifiers) actions = actions.keyDown(m);
  actions = actions.keyDown(key).keyUp(key);
  for (const m of [...modifiers].reverse()) actions = actions.keyUp(m);
  await actions.perform();
}

/** Empties the field and types `text` into it key by key. */
export async function type(driver: WebDriver, target: Target, text: string): Promise<void> {
  const field = await find(driver, target);
  await field.click();
  if (((await field.getAttribute("value")) ?? "") !== "") {
    // All of it chosen and deleted, in the field the click gave the focus.
    await chord(driver, [Key.CONTROL], "a");
    await press(driver, Key.BACK_SPACE);
    await until(`the ${describeTarget(target)} emptied`, async () => (await field.getAttribute("value")) ?? "", "");
  }
  await field.sendKeys(text);
}

/** Presses a key in the field that has the focus. */
export async function press(driver: WebDriver, ...keys: string[]): Promise<void> {
  await driver.actions().sendKeys(...keys).perform();
}

/**
 * Waits until the page has shown the notice `text` since this page was first
 * looked at, whether it is still shown or came and went meanwhile; each
 * notice shown is found once.
 */
export async function notice(driver: WebDriver, text: Name, timeout = STEP_MS): Promise<void> {
  const want = text instanceof RegExp ? { source: text.source, flags: text.flags } : text;
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await driver.executeScript(TAKE_NOTICE, want)) return;
    } catch (error) {
      // A page that is being replaced answers no script for a moment.
      if (Date.now() > end) throw error;
    }
    if (Date.now() > end) {
      const shown = (await driver.executeScript(NOTICES_SHOWN)) as string[];
      throw new Error(
        `no notice ${String(text)} within ${timeout / 1000} s (` +
          (shown.length ? `notices shown on the page: ${shown.map((n) => `"${n}"`).join(", ")}` : "no notice shown on the page") +
          ")",
      );
    }
    await sleep(100);
  }
}

/** Waits until `read` gives `want` (compared as JSON), telling what it gave last. */
export async function until<T>(what: string, read: () => Promise<T> | T, want: T, timeout = STEP_MS): Promise<void> {
  const end = Date.now() + timeout;
  let last: T | undefined;
  for (;;) {
    last = await read();
    if (JSON.stringify(last) === JSON.stringify(want)) return;
    if (Date.now() > end) throw new Error(`${what}: ${JSON.stringify(last)} after ${timeout / 1000} s, not ${JSON.stringify(want)}`);
    await sleep(100);
  }
}

/** The address the window shows, without the app's origin. */
export async function path(driver: WebDriver): Promise<string> {
  return (await driver.getCurrentUrl()).replace(/^kelvaro:\/\/localhost/, "");
}

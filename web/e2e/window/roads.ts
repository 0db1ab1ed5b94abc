// What the window roads share: logging in through the window's own pages and
// a service that books a money request once under its key.
import { createServer, type AddressInfo } from "node:net";
import type { WebDriver } from "selenium-webdriver";
import { loginSession } from "@/test/fixtures/answers";
import { click, find, FIRST_LOAD_MS, path, type, until } from "./window";

export const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

/** The frame's side menu. */
export const NAV = { css: '[data-tour="nav"]' };

/** Logs in from the login page by a one-time code and chooses the agency. */
export async function logIn(d: WebDriver): Promise<void> {
  await find(d, { role: "textbox", name: "شماره موبایل" }, FIRST_LOAD_MS);
  await type(d, { role: "textbox", name: "شماره موبایل" }, "۰۹۱۲۱۲۳۴۵۶۷");
  await click(d, { role: "button", name: "دریافت کد ورود" });
  await type(d, { role: "textbox", name: "کد تأیید" }, "۱۲۳۴۵۶");
  await click(d, { role: "button", name: "ورود" });
  await until("the address", () => path(d).then((p) => /^\/businesses\/?$/.test(p)), true);
  await click(d, { role: "button", name: /آژانس سفرهای آبی/ });
  await find(d, { role: "link", name: "داشبورد", within: NAV }, FIRST_LOAD_MS);
}

export { bookings } from "../services/booking";

/** A text file of the export that is no page's payload. */
const STORAGE_DOCUMENT = "/brand-fonts/OFL-Vazirmatn.txt";

/**
 * Stores a session and the selected business in the window's own storage, as
 * a login in an earlier run would have (road a logs in through the pages),
 * with `extra` local-storage entries, then opens `page`.
 *
 * The storage is written from a document of the app's origin that runs no
 * script (a font's licence, a text file), not from the login page: on a
 * loaded machine the login page's script may still be starting, read the
 * session just written and move on to the start page by itself, and the
 * driver's own navigation would cut that move short. Not from a page's
 * payload file either: the window shows the page instead of a payload the
 * top page was sent to, and that late move to the page could land after the
 * driver's own and leave the window there.
 */
export async function enterLoggedIn(d: WebDriver, page: string, extra: Record<string, string> = {}): Promise<void> {
  await find(d, { role: "textbox", name: "شماره موبایل" }, FIRST_LOAD_MS);
  await d.get(`kelvaro://localhost${STORAGE_DOCUMENT}`);
  await until("the text document", () => path(d), STORAGE_DOCUMENT, FIRST_LOAD_MS);
  const entries = Object.entries({ "kelvaro.auth": JSON.stringify(loginSession), "kelvaro.tenant": JSON.stringify("t-safar-1"), ...extra });
  await d.executeScript("for (const [k, v] of arguments[0]) localStorage.setItem(k, v);", entries);
  await d.get(`kelvaro://localhost${page}`);
}

/** A receipt printer on the network: a loopback port that keeps the bytes of every connection. */
export async function startNetworkPrinter() {
  const jobs: Buffer[] = [];
  const server = createServer((socket) => {
    const chunks: Buffer[] = [];
    socket.on("data", (chunk: Buffer) => chunks.push(chunk));
    socket.on("end", () => jobs.push(Buffer.concat(chunks)));
    socket.on("error", () => undefined);
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  return {
    address: `127.0.0.1:${port}`,
    jobs,
    close: () => new Promise<void>((done) => server.close(() => done())),
  };
}

/**
 * Follows a link of the side menu as a user does and waits for `address`:
 * the frame moves to the page within the window, reading the page's payload
 * (a .txt file of the export) through the app scheme, without loading the
 * whole window again.
 */
export async function followMenu(d: WebDriver, name: string | RegExp, address: RegExp): Promise<void> {
  await find(d, { role: "link", name, within: NAV }, FIRST_LOAD_MS);
  await d.executeScript("window.__sameWindowLoad = true");
  await click(d, { role: "link", name, within: NAV });
  await until("the address", () => path(d).then((p) => address.test(p)), true, FIRST_LOAD_MS);
  if (!(await d.executeScript("return window.__sameWindowLoad === true")))
    throw new Error(
      `the menu link "${String(name)}" loaded the whole window again instead of moving within it: ` +
        "the page's payload (.txt) was not taken from the app scheme",
    );
}

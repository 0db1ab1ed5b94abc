// The built export on a static server and a fresh browser, for one test file.
import { afterAll, beforeAll } from "vitest";
import { exportDir, launchBrowser, type Browser } from "./browser";
import { startStaticServer, type StaticServer } from "./static-server";

/** Starts both before the file's tests and stops them after; read the members inside the tests. */
export function useSiteAndBrowser(): { readonly site: StaticServer; readonly browser: Browser } {
  const state = {} as { site: StaticServer; browser: Browser };
  beforeAll(async () => {
    state.site = await startStaticServer(exportDir());
    state.browser = await launchBrowser();
  });
  afterAll(async () => {
    await state.browser?.close();
    await state.site?.close();
  });
  return state;
}

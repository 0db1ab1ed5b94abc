import "fake-indexeddb/auto";
import { afterAll, afterEach, beforeAll } from "vitest";
import { server } from "./server";
import { ASYNC_TIMEOUT_MS } from "./timing";

// Logic tests run in Node's own environment (a `@vitest-environment node`
// docblock): no DOM, no web storage, and none of the DOM testing library to
// load for them.
const withDom = typeof document !== "undefined";
const dom = withDom ? await import("@testing-library/react") : null;
if (dom) {
  await import("@testing-library/jest-dom/vitest");
  // findBy… and waitFor wait as long as a user would on a loaded machine.
  dom.configure({ asyncUtilTimeout: ASYNC_TIMEOUT_MS });
}

// The remote service is stubbed at the network layer; a request no test
// expected is an error, not a silent pass.
beforeAll(() => server.listen({ onUnhandledRequest: "error" }));
afterEach(async () => {
  server.resetHandlers();
  server.events.removeAllListeners();
  if (dom) {
    dom.cleanup();
    localStorage.clear();
    sessionStorage.clear();
  }
  // Stubbed answers arrive without a task boundary; let timers that the last
  // test left due (such as forgetting a settled session renewal) run now.
  await new Promise((resolve) => setTimeout(resolve, 0));
});
afterAll(() => server.close());

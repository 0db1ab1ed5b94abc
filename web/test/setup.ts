import "@testing-library/jest-dom/vitest";
import "fake-indexeddb/auto";
import { afterAll, afterEach, beforeAll } from "vitest";
import { cleanup, configure } from "@testing-library/react";
import { server } from "./server";
import { ASYNC_TIMEOUT_MS } from "./timing";

// findBy… and waitFor wait as long as a user would on a loaded machine.
configure({ asyncUtilTimeout: ASYNC_TIMEOUT_MS });

// The remote service is stubbed at the network layer; a request no test
// expected is an error, not a silent pass.
beforeAll(() => server.listen({ onUnhandledRequest: "error" }));
afterEach(async () => {
  server.resetHandlers();
  server.events.removeAllListeners();
  cleanup();
  localStorage.clear();
  sessionStorage.clear();
  // Stubbed answers arrive without a task boundary; let timers that the last
  // test left due (such as forgetting a settled session renewal) run now.
  await new Promise((resolve) => setTimeout(resolve, 0));
});
afterAll(() => server.close());

import { setupServer } from "msw/node";

// Shared MSW server; tests add their handlers with server.use(...) or the
// helpers of test/service.ts.
export const server = setupServer();

// The service address the tests stub; vitest.config.mts sets
// NEXT_PUBLIC_API_BASE to the same value, so API_BASE equals it.
export const API = "http://localhost/api/v1";

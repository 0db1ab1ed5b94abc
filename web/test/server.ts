import { setupServer } from "msw/node";

// Shared MSW server; tests add their handlers with server.use(...).
export const server = setupServer();

// The service address the tests stub (NEXT_PUBLIC_API_BASE is unset under test).
export const API = "http://localhost/api/v1";

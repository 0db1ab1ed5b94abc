export { API, server } from "./server";
export * from "./service";
export * from "./render";
export * from "./timing";
export * from "./text";
export * from "./idb";
export * from "./hold";
export * from "./window";

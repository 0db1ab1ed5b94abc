import { beforeEach, describe, expect, it, vi } from "vitest";
import { AUTH_KEY, TENANT_KEY } from "@/frame/api";
import { startDecisionFirst } from "@/scripts/start-first.mjs";
import { START_PAGE_SCRIPT } from "./startDecision";

/** Runs the head script as the page does, against this window's storage and a watched location; `steps` holds what it did, in order. */
function openPage(pathname: string, steps: string[] = []) {
  const replace = vi.fn((to: string) => void steps.push(`replace ${to}`));
  const page = { localStorage: window.localStorage, location: { pathname, replace }, stop: () => void steps.push("stop") };
  new Function("window", START_PAGE_SCRIPT)(page);
  return replace;
}

const session = JSON.stringify({ accessToken: "a", refreshToken: "r", user: { id: "u", fullName: "x", mobile: "09120000000" } });

beforeEach(() => localStorage.clear());

describe("the start page's decision, before the framework loads", () => {
  it.each([
    ["no session", null, null, "/login/"],
    ["a business but no session", null, '"t-1"', "/login/"],
    ["an unreadable session", "{not json", '"t-1"', "/login/"],
    ["a session without a token", '{"user":{}}', '"t-1"', "/login/"],
    ["a session and no business", session, null, "/businesses/"],
    ["a session and an unreadable business", session, "t-1", "/businesses/"],
  ])("sends on with %s", (_case, auth, tenant, target) => {
    if (auth !== null) localStorage.setItem(AUTH_KEY, auth);
    if (tenant !== null) localStorage.setItem(TENANT_KEY, tenant);
    for (const path of ["/", "/index.html"]) {
      const steps: string[] = [];
      openPage(path, steps);
      // The page left stops loading first: stopping after the move would cancel it.
      expect(steps).toEqual(["stop", `replace ${target}`]);
    }
  });

  it("stays on the frame's home with a session and a business", () => {
    localStorage.setItem(AUTH_KEY, session);
    localStorage.setItem(TENANT_KEY, '"t-1"');
    const steps: string[] = [];
    openPage("/", steps);
    expect(steps).toEqual([]);
  });

  it.each([["/login/"], ["/businesses/"], ["/pos/"], ["/support-login/"]])("leaves every other page (%s) alone", (path) => {
    const steps: string[] = [];
    openPage(path, steps);
    expect(steps).toEqual([]);
  });

  it("goes to the login page when storage is forbidden, as the frame would", () => {
    const replace = vi.fn();
    const page = {
      get localStorage(): Storage {
        throw new DOMException("denied", "SecurityError");
      },
      location: { pathname: "/", replace },
      stop: vi.fn(),
    };
    expect(() => new Function("window", START_PAGE_SCRIPT)(page)).not.toThrow();
    expect(replace).toHaveBeenCalledWith("/login/");
  });
});

describe("the exported start page", () => {
  const script = `<script id="start-page">${START_PAGE_SCRIPT}</script>`;
  const rest = '<link rel="stylesheet" href="/_next/static/css/a.css" data-precedence="next"/><script src="/_next/static/chunks/main.js" async=""></script>';
  it.each([
    [
      "after the character set, ahead of the style sheet and scripts",
      `<!DOCTYPE html><html lang="fa"><head><meta charSet="utf-8"/>${rest}<meta name="viewport" content="x"/>${script}<title>t</title></head><body><p>ک</p></body></html>`,
      `<!DOCTYPE html><html lang="fa"><head><meta charSet="utf-8"/>${script}${rest}<meta name="viewport" content="x"/><title>t</title></head><body><p>ک</p></body></html>`,
    ],
    ["at the head's start when it names no character set", `<html><head>${rest}${script}</head><body></body></html>`, `<html><head>${script}${rest}</head><body></body></html>`],
    ["already first: unchanged", `<html><head><meta charSet="utf-8"/>${script}${rest}</head></html>`, `<html><head><meta charSet="utf-8"/>${script}${rest}</head></html>`],
    ["no start script", `<html><head><meta charSet="utf-8"/>${rest}</head></html>`, null],
    ["no head", `<html>${script}<body></body></html>`, null],
  ])("puts the decision first in the head: %s", (_case, html, expected) => {
    expect(startDecisionFirst(html)).toBe(expected);
  });
});

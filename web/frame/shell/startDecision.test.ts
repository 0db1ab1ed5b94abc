import { beforeEach, describe, expect, it, vi } from "vitest";
import { AUTH_KEY, TENANT_KEY } from "@/frame/api";
import { START_PAGE_SCRIPT } from "./startDecision";

/** Runs the head script as the page does, against this window's storage and a watched location. */
function openPage(pathname: string) {
  const replace = vi.fn();
  const page = { localStorage: window.localStorage, location: { pathname, replace } };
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
      const replace = openPage(path);
      expect(replace).toHaveBeenCalledTimes(1);
      expect(replace).toHaveBeenCalledWith(target);
    }
  });

  it("stays on the frame's home with a session and a business", () => {
    localStorage.setItem(AUTH_KEY, session);
    localStorage.setItem(TENANT_KEY, '"t-1"');
    expect(openPage("/")).not.toHaveBeenCalled();
  });

  it.each([["/login/"], ["/businesses/"], ["/pos/"], ["/support-login/"]])("leaves every other page (%s) alone", (path) => {
    expect(openPage(path)).not.toHaveBeenCalled();
  });

  it("goes to the login page when storage is forbidden, as the frame would", () => {
    const replace = vi.fn();
    const page = {
      get localStorage(): Storage {
        throw new DOMException("denied", "SecurityError");
      },
      location: { pathname: "/", replace },
    };
    expect(() => new Function("window", START_PAGE_SCRIPT)(page)).not.toThrow();
    expect(replace).toHaveBeenCalledWith("/login/");
  });
});

import { render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { authStore } from "@/frame/api";
import { pageLoad, SupportLoginPage } from "./SupportLoginPage";

let loads: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  loads = vi.spyOn(pageLoad, "replace").mockImplementation(() => {});
});
afterEach(() => loads.mockRestore());

describe("support login", () => {
  it.each([
    ["no fragment", ""],
    ["only a token", "#token=abc"],
    ["only a business", "#tenant=t-1"],
    ["an empty token", "#token=&tenant=t-1"],
  ])("refuses a link with %s and stores nothing", async (_case, hash) => {
    window.history.replaceState(null, "", "/support-login/" + hash);
    render(<SupportLoginPage />);
    expect(await screen.findByText("لینک ورود پشتیبانی نامعتبر است")).toBeInTheDocument();
    expect(window.location.pathname + window.location.hash).toBe("/support-login");
    expect(authStore.get()).toBeNull();
    expect(authStore.tenant()).toBeNull();
    expect(loads).not.toHaveBeenCalled();
  });

  it.each([
    ["#token=tok%2B1&tenant=t-9&name=%D8%B9%D9%84%DB%8C", "علی"],
    ["#token=tok%2B1&tenant=t-9", "پشتیبانی کلوارو"],
  ])("stores the support session of %s and loads the start page afresh", async (hash, fullName) => {
    window.history.replaceState(null, "", "/support-login/" + hash);
    render(<SupportLoginPage />);
    expect(screen.getByText("ورود پشتیبانی…")).toBeInTheDocument();
    expect(screen.getByRole("heading", { level: 1, name: "ورود پشتیبانی" })).toBeInTheDocument();
    expect(window.location.hash).toBe("");
    expect(authStore.get()).toEqual({ accessToken: "tok+1", refreshToken: "", user: { id: "", fullName, mobile: "" } });
    expect(authStore.tenant()).toBe("t-9");
    expect(loads).toHaveBeenCalledWith("/");
  });
});

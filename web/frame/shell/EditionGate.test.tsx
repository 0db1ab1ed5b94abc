import { describe, expect, it, vi } from "vitest";
import { render, screen } from "@testing-library/react";
import { RootProviders } from "./RootProviders";

const checked = vi.hoisted(() => ({ value: { ok: true } as { ok: true } | { ok: false; error: string } }));
vi.mock("@/framework/edition/editionCheck", () => ({
  get EDITION_CHECKED() {
    return checked.value;
  },
}));

describe("the edition's check as a page loads", () => {
  it("stops the page with the checker's error when the edition fails it", async () => {
    checked.value = { ok: false, error: "ماژول «travel» در فهرست ماژول‌ها نیست" };
    render(
      <RootProviders productId="safar">
        <p>صفحه</p>
      </RootProviders>,
    );
    expect(await screen.findByRole("heading", { level: 1, name: "ماژول «travel» در فهرست ماژول‌ها نیست" })).toBeInTheDocument();
    expect(screen.queryByText("صفحه")).toBeNull();
  });

  it("draws the page when the edition passes", async () => {
    checked.value = { ok: true };
    render(
      <RootProviders productId="safar">
        <p>صفحه</p>
      </RootProviders>,
    );
    expect(screen.getByText("صفحه")).toBeInTheDocument();
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.getByText("صفحه")).toBeInTheDocument();
  });
});

describe("a checker that does not load", () => {
  it("leaves the page drawn and reports nothing", async () => {
    vi.resetModules();
    vi.doMock("@/framework/edition/editionCheck", () => {
      throw new Error("Loading chunk 460 failed.");
    });
    const rejections: unknown[] = [];
    const onRejection = (e: PromiseRejectionEvent) => rejections.push(e.reason);
    window.addEventListener("unhandledrejection", onRejection);
    try {
      const { RootProviders: Fresh } = await import("./RootProviders");
      render(
        <Fresh productId="safar">
          <p>صفحه</p>
        </Fresh>,
      );
      await new Promise((r) => setTimeout(r, 50));
      expect(screen.getByText("صفحه")).toBeInTheDocument();
      expect(screen.queryByRole("heading", { level: 1 })).toBeNull();
      expect(rejections).toEqual([]);
    } finally {
      window.removeEventListener("unhandledrejection", onRejection);
      vi.doUnmock("@/framework/edition/editionCheck");
    }
  });
});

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

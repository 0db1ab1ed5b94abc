import { afterEach, describe, expect, it } from "vitest";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { uninstallErrorReporter } from "@/frame/banners";
import { useSession } from "@/frame/session";
import { useToast } from "@/frame/ui";
import { seedSession, stubApi, testTenantContext } from "@/test";
import { Providers } from "./Providers";

function Probe() {
  const { ready, tenantId } = useSession();
  const toast = useToast();
  return (
    <button type="button" onClick={() => toast("ذخیره شد", "success")}>
      {ready ? `business ${tenantId}` : "starting"}
    </button>
  );
}

afterEach(() => uninstallErrorReporter());

describe("root providers", () => {
  it("give pages the session and notices, and report uncaught errors with the edition and version", async () => {
    seedSession();
    stubApi("get", "/tenant", testTenantContext());
    const reports = stubApi("post", "/public/errors");
    render(
      <Providers>
        <Probe />
      </Providers>,
    );

    const probe = await screen.findByRole("button", { name: "business tenant-1" });
    await userEvent.click(probe);
    expect(screen.getByText("ذخیره شد")).toBeInTheDocument();

    window.dispatchEvent(new ErrorEvent("error", { message: "boom", error: new Error("boom") }));
    await waitFor(() => expect(reports).toHaveLength(1));
    expect(reports[0].body).toMatchObject({ productId: "safar", version: "0.1.0", tenantId: "tenant-1" });
  });
});

import { afterEach, describe, expect, it } from "vitest";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { sharedQueryClient } from "@/frame/api";
import { uninstallErrorReporter } from "@/frame/banners";
import { useSession } from "@/frame/session";
import { useToast } from "@/frame/ui";
import { seedSession, stubApi, testTenantContext } from "@/test";
import { Providers, RootProviders } from "./Providers";

function Probe() {
  const { ready, tenantId, tenant, logout } = useSession();
  const toast = useToast();
  return (
    <>
      <button type="button" onClick={() => toast("ذخیره شد", "success")}>
        {ready ? `business ${tenantId}` : "starting"}
      </button>
      <p>{tenant ? tenant.tenant.name : "no context"}</p>
      <button type="button" onClick={() => void logout()}>
        out
      </button>
    </>
  );
}

afterEach(() => uninstallErrorReporter());

describe("root providers", () => {
  it("give pages the session, the business context and notices, and report uncaught errors with the edition and version", async () => {
    seedSession();
    stubApi("get", "/tenant", testTenantContext());
    const reports = stubApi("post", "/public/errors");
    render(
      <Providers productId="safar">
        <Probe />
      </Providers>,
    );

    const probe = await screen.findByRole("button", { name: "business tenant-1" });
    expect(await screen.findByText(testTenantContext().tenant.name)).toBeInTheDocument();
    await userEvent.click(probe);
    expect(screen.getByText("ذخیره شد")).toBeInTheDocument();

    window.dispatchEvent(new ErrorEvent("error", { message: "boom", error: new Error("boom") }));
    await waitFor(() => expect(reports).toHaveLength(1));
    expect(reports[0].body).toMatchObject({ productId: "safar", version: "0.1.0", tenantId: "tenant-1" });
  });

  it("without a page's cache give the login session and notices, ask nothing of the business, and logging out still empties the program's cache", async () => {
    seedSession();
    const context = stubApi("get", "/tenant", testTenantContext());
    const loggedOut = stubApi("post", "/auth/logout");
    sharedQueryClient().setQueryData(["tenant", "tenant-1"], testTenantContext());
    render(
      <RootProviders productId="safar">
        <Probe />
      </RootProviders>,
    );

    const probe = await screen.findByRole("button", { name: "business tenant-1" });
    await userEvent.click(probe);
    expect(screen.getByText("ذخیره شد")).toBeInTheDocument();
    expect(screen.getByText("no context")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "out" }));
    await screen.findByRole("button", { name: "business null" });
    expect(loggedOut).toHaveLength(1);
    expect(sharedQueryClient().getQueryData(["tenant", "tenant-1"])).toBeUndefined();
    expect(context).toHaveLength(0);
  });
});

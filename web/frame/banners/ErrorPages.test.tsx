import { afterEach, describe, expect, it, vi } from "vitest";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { stubApi } from "@/test";
import { installErrorReporter, uninstallErrorReporter } from "./errorReporter";
import { FrameErrorPage, GlobalErrorPage } from "./ErrorPages";

afterEach(() => uninstallErrorReporter());

describe("error page of the logged-in frame", () => {
  it("explains, reports each new error once, and renders the page again on request", async () => {
    const reports = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    const reset = vi.fn();
    const first = new Error("render failed");
    const { rerender } = render(<FrameErrorPage error={first} reset={reset} />);

    const box = screen.getByRole("alert");
    expect(within(box).getByRole("heading")).toHaveTextContent("در نمایش این صفحه مشکلی پیش آمد");
    expect(box).toHaveTextContent("اطلاعات شما سالم است و خطا برای پشتیبانی ثبت شد. دوباره تلاش کنید یا به داشبورد برگردید.");
    expect(within(box).getByRole("button", { name: "داشبورد" })).toBeInTheDocument();

    await userEvent.click(within(box).getByRole("button", { name: "تلاش دوباره" }));
    expect(reset).toHaveBeenCalledTimes(1);

    rerender(<FrameErrorPage error={first} reset={reset} />);
    rerender(<FrameErrorPage error={new Error("failed again")} reset={reset} />);
    await waitFor(() => expect(reports).toHaveLength(2));
    expect(reports.map((r) => (r.body as { message: string }).message)).toEqual(["render failed", "failed again"]);
  });
});

describe("error page of the whole document", () => {
  it("replaces the document in Persian, right to left, and reports the error", async () => {
    const reports = stubApi("post", "/public/errors");
    installErrorReporter("safar", "0.1.0");
    // Rendered as Next renders it: in place of the whole document.
    render(<GlobalErrorPage error={new Error("root failed")} reset={() => {}} />, { container: document });

    expect(document.documentElement).toHaveAttribute("lang", "fa");
    expect(document.documentElement).toHaveAttribute("dir", "rtl");
    expect(document.body.style.fontFamily).toBe("Vazirmatn, Tahoma, sans-serif");
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("برنامه با مشکل روبه‌رو شد");
    expect(screen.getByText("خطا برای پشتیبانی ثبت شد.")).toBeInTheDocument();

    const retry = screen.getByRole("button", { name: "تلاش دوباره" });
    expect(retry.style.background).toBe("rgb(15, 118, 110)");
    await waitFor(() => expect(reports).toHaveLength(1));
    expect(reports[0].body).toMatchObject({ message: "root failed" });
  });
});

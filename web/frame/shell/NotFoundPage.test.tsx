import { describe, expect, it } from "vitest";
import { render, screen } from "@testing-library/react";
import { NotFoundPage as NotFoundRoute } from "./NotFoundPage";

describe("not-found route", () => {
  it("tells a Persian reader the address is unknown and leads to the start page", () => {
    const { container } = render(<NotFoundRoute />);
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("صفحه‌ای با این نشانی پیدا نشد");
    expect(screen.getByRole("link", { name: "بازگشت به صفحه اصلی" })).toHaveAttribute("href", "/");
    expect(container).toHaveTextContent("۴۰۴");
    // Nothing of the page framework's English page is left, nor a left-to-right island.
    expect(container).not.toHaveTextContent(/could not be found|404/);
    expect(container.querySelector("[dir='ltr']")).toBeNull();
  });
});

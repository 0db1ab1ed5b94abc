import { describe, expect, it } from "vitest";
import { render, screen } from "@testing-library/react";
import { NotFoundPage as NotFound } from "./NotFoundPage";

describe("not-found route", () => {
  it("shows the page framework's standard 404 page", () => {
    render(<NotFound />);
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("404");
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent("This page could not be found.");
  });
});

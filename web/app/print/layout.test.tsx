import { screen } from "@testing-library/react";
import { renderWithProviders } from "@/test/render";
import Layout from "./layout";

describe("the print pages' layout", () => {
  it("holds the page in a main landmark", () => {
    renderWithProviders(
      <Layout>
        <p>فیش حقوق</p>
      </Layout>,
    );
    expect(screen.getByRole("main")).toHaveTextContent("فیش حقوق");
  });
});

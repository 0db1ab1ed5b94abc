import { screen } from "@testing-library/react";
import { QueryClient, useQuery } from "@tanstack/react-query";
import { queryDefaults } from "@/frame/api";
import { RecordView } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { invoice } from "@/test/fixtures/invoices";
import { invoiceKey, invoiceKeys, invoiceQuery } from "./queries";

/** The program's own retry rule, without the waits between tries. */
function appQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: { ...queryDefaults, queries: { ...queryDefaults.queries, retryDelay: 0 } },
  });
}

function Doc({ id }: { id: string }) {
  const q = useQuery(invoiceQuery(id));
  return <RecordView query={q}>{(doc) => <p>شماره {doc.number}</p>}</RecordView>;
}

describe("invoiceQuery", () => {
  it("keys one document under the family every list and page invalidates", () => {
    expect(invoiceQuery("a/1").queryKey).toEqual(["invoice", "a/1"]);
    expect(invoiceKey("a/1")).toEqual(invoiceQuery("a/1").queryKey);
    expect(invoiceQuery("a/1").queryKey.slice(0, invoiceKeys.all.length)).toEqual(invoiceKeys.all);
  });

  it.each([
    ["a well-formed answer", () => invoice({ id: "a/1", number: 42 }), 200, "شماره 42", 1],
    ["an answer of the wrong shape, not asked again", () => ({ id: "a/1", number: "چهل و دو" }), 200, "پاسخ سرور قابل خواندن نیست", 1],
    ["a server failure, asked again twice", () => ({ message: "خطای سرور" }), 500, "خطای سرور", 3],
  ])("reads %s", async (_name, answer, status, shown, requests) => {
    const calls = stubApi("get", "/invoices/:id", answer, { status });
    renderWithProviders(<Doc id="a/1" />, { queryClient: appQueryClient() });
    expect(await screen.findByText(shown, { exact: false })).toBeInTheDocument();
    expect(calls).toHaveLength(requests);
    expect(calls[0].url.pathname).toBe("/api/v1/invoices/a%2F1");
  });
});

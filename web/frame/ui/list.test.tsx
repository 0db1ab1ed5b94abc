import { useState } from "react";
import { screen, waitFor, within } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { useQuery } from "@tanstack/react-query";
import { renderWithProviders, stubApi, stubError, stubNetworkError } from "@/test";
import { z } from "zod";
import { entityId, wirePage, wireRecord } from "@/framework/value/wire";
import { Field, FormDialog, Input, ListPage, ListView, MoneyInput, Table, Td, ToastProvider, useListQuery, type ListResource } from "./index";

interface Row {
  id: string;
  name: string;
}

const rows = (n: number, from = 0): Row[] => Array.from({ length: n }, (_, i) => ({ id: String(from + i), name: `ردیف ${from + i}` }));

function ItemsPage() {
  const [search, setSearch] = useState("");
  const list = useListQuery<Row>({ queryKey: ["rows"], path: "/rows", filters: { search } });
  return (
    <ListPage
      title="ردیف‌ها"
      toolbar={<Input aria-label="جستجو" value={search} onChange={(e) => setSearch(e.target.value)} />}
      list={list}
      empty={{ title: search ? "نتیجه‌ای یافت نشد" : "هنوز ردیفی ثبت نشده است" }}
    >
      {(items) => (
        <Table>
          <tbody>
            {items.map((r) => (
              <tr key={r.id}>
                <Td>{r.name}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </ListPage>
  );
}

describe("ListPage with useListQuery", () => {
  it("shows a failure with retry, not the empty state, and retries", async () => {
    stubError("get", "/rows", 500, { message: "سرور در دسترس نیست" });
    const { user } = renderWithProviders(<ItemsPage />);
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("سرور در دسترس نیست");
    expect(screen.queryByText("هنوز ردیفی ثبت نشده است")).toBeNull();

    const calls = stubApi("get", "/rows", { items: rows(2), total: 2 });
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("ردیف 1")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows the empty state for an empty answer", async () => {
    stubApi("get", "/rows", { items: [], total: 0 });
    renderWithProviders(<ItemsPage />);
    expect(await screen.findByText("هنوز ردیفی ثبت نشده است")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "بعدی" })).toBeNull();
  });

  it("pages with skip and take and goes back to the first page when a filter changes", async () => {
    const calls = stubApi("get", "/rows", (call) => {
      const skip = Number(call.url.searchParams.get("skip"));
      return { items: rows(call.url.searchParams.get("search") ? 1 : 50, skip), total: 120 };
    });
    const { user } = renderWithProviders(<ItemsPage />);
    expect(await screen.findByText("۱ از ۳")).toBeInTheDocument();
    expect(calls[0].url.searchParams.get("skip")).toBe("0");
    expect(calls[0].url.searchParams.get("take")).toBe("50");
    expect(calls[0].url.searchParams.has("search")).toBe(false);

    await user.click(screen.getByRole("button", { name: "بعدی" }));
    await user.click(await screen.findByRole("button", { name: "بعدی" }));
    expect(await screen.findByText("۳ از ۳")).toBeInTheDocument();
    expect(calls.map((c) => c.url.searchParams.get("skip"))).toEqual(["0", "50", "100"]);

    await user.type(screen.getByLabelText("جستجو"), "x");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("search")).toBe("x"));
    expect(calls.at(-1)!.url.searchParams.get("skip")).toBe("0");
    expect(await screen.findByText("۱ از ۳")).toBeInTheDocument();
  });
});

function Tours() {
  const q = useQuery({ queryKey: ["tours"], queryFn: () => apiRequest<Row[]>("/tours") });
  return (
    <ListView query={q} items={q.data} empty={{ title: "توری ثبت نشده است" }}>
      {(items) => items.map((r) => <p key={r.id}>{r.name}</p>)}
    </ListView>
  );
}

describe("useListQuery with its resource's schema", () => {
  const rowPage = wirePage(wireRecord<Row>({ id: entityId, name: z.string() }));
  const rowsResource = { queryKey: ["checked-rows"], path: "/checked-rows", schema: rowPage } satisfies ListResource<Row>;

  function CheckedRows() {
    const list = useListQuery({ ...rowsResource, filters: { search: "" } });
    return (
      <ListPage title="ردیف‌ها" list={list} empty={{ title: "هنوز ردیفی ثبت نشده است" }}>
        {(items) => <p>{items.map((r) => r.name).join("، ")}</p>}
      </ListPage>
    );
  }

  it.each([
    ["reads a page that matches", { items: rows(2), total: 2 }, "ردیف 0، ردیف 1"],
    ["shows an answer of the wrong shape as an error, never as an empty list", { items: [{ id: 7 }], total: 1 }, "پاسخ سرور قابل خواندن نیست"],
  ])("%s", async (_name, answer, shown) => {
    const calls = stubApi("get", "/checked-rows", answer);
    renderWithProviders(<CheckedRows />);
    expect(await screen.findByText(shown, { exact: false })).toBeInTheDocument();
    expect(screen.queryByText("هنوز ردیفی ثبت نشده است")).toBeNull();
    expect(calls[0].url.searchParams.get("take")).toBe("50");
  });
});

describe("ListView over a plain array", () => {
  it("shows an unreachable service as an error with retry, then the rows", async () => {
    stubNetworkError("get", "/tours");
    const { user } = renderWithProviders(<Tours />);
    expect(await screen.findByRole("alert")).toHaveTextContent("ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.");
    expect(screen.queryByText("توری ثبت نشده است")).toBeNull();
    stubApi("get", "/tours", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("توری ثبت نشده است")).toBeInTheDocument();
  });
});

function PriceDialog({ onDone }: { onDone: () => void }) {
  const [open, setOpen] = useState(true);
  const [price, setPrice] = useState<bigint | null>(null);
  return (
    <FormDialog
      open={open}
      onClose={() => {
        setOpen(false);
        onDone();
      }}
      title="قیمت"
      submitLabel="ثبت"
      onSubmit={() => apiRequest("/prices", { method: "POST", body: { price } })}
    >
      <Field label="مبلغ">
        <MoneyInput value={price} onValueChange={setPrice} />
      </Field>
    </FormDialog>
  );
}

const renderPriceDialog = (onDone: () => void) =>
  renderWithProviders(
    <ToastProvider>
      <PriceDialog onDone={onDone} />
    </ToastProvider>,
  );

describe("FormDialog", () => {
  it("sends, shows the success notice and closes", async () => {
    const calls = stubApi("post", "/prices", { ok: true });
    const onDone = vi.fn();
    const { user } = renderPriceDialog(onDone);
    await user.type(screen.getByLabelText("مبلغ"), "۱٬۲۳۴");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("ذخیره شد")).toBeInTheDocument();
    expect(calls[0].body).toEqual({ price: "1234" });
    expect(onDone).toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("shows the failure and keeps the dialog and what was typed", async () => {
    stubError("post", "/prices", 400, { message: "قیمت نامعتبر", issues: [{ message: "کمتر از حداقل" }] });
    const { user } = renderPriceDialog(() => {});
    await user.type(screen.getByLabelText("مبلغ"), "500");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("قیمت نامعتبر: کمتر از حداقل")).toBeInTheDocument();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(screen.getByLabelText("مبلغ")).toHaveValue("500");
  });

  it("opens on its field and sends once with Enter; Enter sends nothing while the action is off", async () => {
    const calls = stubApi("post", "/prices", { ok: true });
    const onDone = vi.fn();
    const { user } = renderPriceDialog(onDone);
    const amount = screen.getByLabelText("مبلغ");
    expect(amount).toHaveFocus();
    await user.keyboard("12.5{Enter}");
    expect(calls).toHaveLength(0);
    await user.clear(amount);
    await user.keyboard("۷۰۰{Enter}");
    expect(await screen.findByText("ذخیره شد")).toBeInTheDocument();
    expect(calls.map((c) => c.body)).toEqual([{ price: "700" }]);
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it("sends nothing while an amount is refused, and closes with انصراف", async () => {
    const calls = stubApi("post", "/prices", { ok: true });
    const onDone = vi.fn();
    const { user } = renderPriceDialog(onDone);
    await user.type(screen.getByLabelText("مبلغ"), "12.5");
    expect(screen.getByText("مبلغ به ریال است و اعشار ندارد")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(calls).toHaveLength(0);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    expect(onDone).toHaveBeenCalled();
    expect(calls).toHaveLength(0);
  });
});

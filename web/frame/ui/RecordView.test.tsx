import { useState } from "react";
import { screen, within } from "@testing-library/react";
import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { renderWithProviders, stubApi, stubError, stubNetworkError } from "@/test";
import { QueryError, RecordView } from "./index";

interface Profile {
  name: string;
}

function ProfileCard({ start = true }: { start?: boolean }) {
  const [asked, setAsked] = useState(start);
  const q = useQuery({ queryKey: ["profile"], queryFn: () => apiRequest<Profile>("/profile"), enabled: asked });
  return (
    <div>
      <button onClick={() => setAsked(true)}>بخوان</button>
      <RecordView query={q} idle={<p>هنوز چیزی خواسته نشده</p>}>
        {(p) => <p>نام: {p.name}</p>}
      </RecordView>
    </div>
  );
}

describe("RecordView", () => {
  it("shows loading, then the record", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    stubApi("get", "/profile", async () => {
      await gate;
      return { name: "مینا" };
    });
    renderWithProviders(<ProfileCard />);
    expect(await screen.findByText("در حال بارگذاری…")).toBeInTheDocument();
    expect(screen.queryByText(/نام:/)).toBeNull();
    release();
    expect(await screen.findByText("نام: مینا")).toBeInTheDocument();
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
  });

  it.each([
    ["a refusal", () => stubError("get", "/profile", 500, { message: "سرور در دسترس نیست" }), "سرور در دسترس نیست"],
    ["an unreachable service", () => stubNetworkError("get", "/profile"), "ارتباط با سرور برقرار نشد"],
  ])("shows %s with its text and a retry that asks again", async (_name, fail, text) => {
    fail();
    const { user } = renderWithProviders(<ProfileCard />);
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(text);
    expect(screen.queryByText(/نام:/)).toBeNull();

    const calls = stubApi("get", "/profile", { name: "مینا" });
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("نام: مینا")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows the idle content while nothing is asked, and sends nothing", async () => {
    const calls = stubApi("get", "/profile", { name: "مینا" });
    const { user } = renderWithProviders(<ProfileCard start={false} />);
    expect(screen.getByText("هنوز چیزی خواسته نشده")).toBeInTheDocument();
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
    expect(calls).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "بخوان" }));
    expect(await screen.findByText("نام: مینا")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
  });
});

describe("RecordView with the page's title", () => {
  function ProfilePage() {
    const q = useQuery({ queryKey: ["profile"], queryFn: () => apiRequest<Profile>("/profile") });
    return (
      <RecordView query={q} title="پرونده">
        {(p) => <h1>{p.name}</h1>}
      </RecordView>
    );
  }

  it("keeps the title as the page's heading while the record is not drawn, and gives way to the record's own", async () => {
    stubError("get", "/profile", 500, { message: "سرور در دسترس نیست" });
    const { user } = renderWithProviders(<ProfilePage />);
    const alert = await screen.findByRole("alert");
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("پرونده");

    stubApi("get", "/profile", { name: "مینا" });
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("heading", { level: 1, name: "مینا" })).toBeInTheDocument();
    expect(screen.getAllByRole("heading", { level: 1 })).toHaveLength(1);
  });
});

describe("QueryError", () => {
  function Summary() {
    const q = useQuery({ queryKey: ["summary"], queryFn: () => apiRequest<Profile>("/summary") });
    return (
      <div>
        <p>سرصفحه</p>
        <QueryError query={q} />
        {q.data && <p>خلاصه: {q.data.name}</p>}
      </div>
    );
  }

  it("shows nothing while the query is well, and the failure with a retry when it is not", async () => {
    stubError("get", "/summary", 503, { message: "موقتاً در دسترس نیست" });
    const { user } = renderWithProviders(<Summary />);
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("موقتاً در دسترس نیست");
    expect(screen.getByText("سرصفحه")).toBeInTheDocument();

    const calls = stubApi("get", "/summary", { name: "ماه" });
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("خلاصه: ماه")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

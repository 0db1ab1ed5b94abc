import { Component, type ComponentType, type ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { screen } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, type Reply } from "@/test";
import FrameError from "./error";
import AmlakFiles from "./amlak/files/page";
import BonakdarCheques from "./bonakdar/cheques/page";
import EjareKhodroFleet from "./ejare-khodro/fleet/page";
import GhassabiCold from "./ghassabi/cold/page";
import GolkhaneHouses from "./golkhane/houses/page";
import KheirieHub from "./kheirie/hub/page";
import MobileUsed from "./mobile/used/page";
import MorghdariFlocks from "./morghdari/flocks/page";
import NahadeRx from "./nahade/rx/page";
import NanvaeiBake from "./nanvaei/bake/page";
import PayrollLoans from "./payroll/loans/page";
import PishkhanDesk from "./pishkhan/desk/page";
import SakhtemanUnits from "./sakhteman/units/page";
import SarrafiDesk from "./sarrafi/desk/page";
import TasisatKits from "./tasisat/kits/page";

/** The frame's error page around a route, as the app's layout puts it. */
class Boundary extends Component<{ children: ReactNode }, { error: Error | null }> {
  state = { error: null as Error | null };
  static getDerivedStateFromError(error: Error) {
    return { error };
  }
  render() {
    return this.state.error ? <FrameError error={this.state.error} reset={() => this.setState({ error: null })} /> : this.props.children;
  }
}

/** Answers that are JSON records but lack what the page reads. */
const routes: [string, ComponentType, Record<string, Reply>][] = [
  ["/amlak/files", AmlakFiles, { "/amlak/board": { files: [{ id: "f1" }] } }],
  ["/bonakdar/cheques", BonakdarCheques, { "/bonakdar/cheques": {} }],
  ["/ejare-khodro/fleet", EjareKhodroFleet, { "/ejare-khodro/board": { cars: [{ id: "c1" }] } }],
  ["/ghassabi/cold", GhassabiCold, { "/ghassabi/cold": {} }],
  ["/golkhane/houses", GolkhaneHouses, { "/golkhane/houses": {} }],
  ["/kheirie/hub", KheirieHub, { "/kheirie/hub": {} }],
  ["/nanvaei/bake", NanvaeiBake, { "/nanvaei/board": {}, "/nanvaei/report": {} }],
  ["/pishkhan/desk", PishkhanDesk, { "/pishkhan/day": {} }],
  ["/mobile/used", MobileUsed, { "/mobile/used": [{ id: "u1" }] }],
  ["/morghdari/flocks", MorghdariFlocks, { "/morghdari/flocks": [{ id: "f1" }] }],
  ["/nahade/rx", NahadeRx, { "/nahade/rx": [{ id: "r1" }] }],
  ["/payroll/loans", PayrollLoans, { "/payroll/loans": [{ id: "l1" }] }],
  ["/sakhteman/units", SakhtemanUnits, { "/sakhteman/projects": [{ id: "p1" }] }],
  ["/sarrafi/desk", SarrafiDesk, { "/sarrafi/desk": { rows: [{ code: "USD" }] }, "/sarrafi/trades": [] }],
  ["/tasisat/kits", TasisatKits, { "/tasisat/kits": [{ id: "k1" }] }],
];

describe("an answer the page cannot read", () => {
  it.each(routes)("%s shows the page's error with its retry", async (_route, Page, answers) => {
    for (const [path, answer] of Object.entries(answers)) stubApi("get", path, answer);
    renderWithProviders(
      <ToastProvider>
        <Boundary>
          <Page />
        </Boundary>
      </ToastProvider>,
    );
    expect((await screen.findAllByText("پاسخ سرور قابل خواندن نیست")).length).toBeGreaterThan(0);
    expect(screen.getAllByRole("button", { name: "تلاش دوباره" }).length).toBeGreaterThan(0);
    expect(screen.queryByText("در نمایش این صفحه مشکلی پیش آمد")).not.toBeInTheDocument();
  });
});

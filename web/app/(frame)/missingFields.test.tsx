import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import type { ComponentType } from "react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import BookingsRoute from "./boomgardi/bookings/page";
import FilesRoute from "./bazargani/files/page";
import QueueRoute from "./fastfood/queue/page";
import RugsRoute from "./farsh/rugs/page";
import PiecesRoute from "./sanaye-dasti/pieces/page";

/**
 * Answers that lack a field the page draws: the page shows "—" for it (or, where
 * its reader requires the field, calls the answer unreadable), and never the
 * words "undefined", "null" or "NaN", in its text, its boxes or the names and
 * links of its controls.
 */
const MALFORMED = "پاسخ سرور قابل خواندن نیست";

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

interface Case {
  route: string;
  page: ComponentType;
  stub: () => void;
  /** Text the page draws once the answer with the missing field is in. */
  drawn: string;
  /** What the user opens to see the missing field, once it is drawn. */
  open?: (user: UserEvent) => Promise<void>;
}

const CASES: Case[] = [
  {
    route: "/boomgardi/bookings (a unit without its base guests and capacity)",
    page: BookingsRoute,
    stub: () => {
      stubTreasury();
      stubApi("get", "/boomgardi/bookings", []);
      stubApi("get", "/boomgardi/units", [{ id: "u1", name: "کلبه جنگلی", rate: "30000000", weekendRate: null, extraGuestRate: "0", description: "", online: true }]);
    },
    drawn: "کلبه جنگلی",
  },
  {
    route: "/sanaye-dasti/pieces (a piece without its authenticity code)",
    page: PiecesRoute,
    stub: () => {
      stubTreasury();
      stubApi("get", "/sanaye-dasti/pieces", [
        {
          id: "1",
          code: "HC-101",
          title: "قاب آینه خاتم",
          artist: "علی خاتم‌ساز",
          craftLabel: "خاتم‌کاری",
          city: "شیراز",
          materials: "",
          dimensions: "",
          year: 1404,
          mode: "owned",
          price: "280000000",
          salePrice: null,
          status: "stock",
          artistDue: null,
        },
      ]);
    },
    drawn: "قاب آینه خاتم",
    open: async (user) => {
      await user.click(screen.getByRole("button", { name: "شناسنامه قاب آینه خاتم" }));
      await screen.findByTestId("verify-address");
    },
  },
  {
    route: "/fastfood/queue (an order without its number and quantities, settings without their numbers)",
    page: QueueRoute,
    stub: () => {
      stubTreasury();
      stubApi("get", "/fastfood/queue", [{ id: "o1", type: "takeaway", stage: "preparing", status: "closed", prepaid: true, lines: [{ name: "همبرگر" }] }]);
      stubApi("get", "/fastfood/settings", { displayToken: "tok" });
    },
    drawn: "در حال آماده‌سازی (۱)",
    open: async (user) => {
      await user.click(screen.getByRole("button", { name: /صف و نمایشگر سالن/ }));
      // Its boxes, or the settings called unreadable where their reader requires the numbers.
      const dialog = within(await screen.findByRole("dialog"));
      await waitFor(() => expect(dialog.queryByText("شماره شروع صف هر روز") ?? dialog.queryByText(MALFORMED)).not.toBeNull());
    },
  },
  {
    route: "/bazargani/files (a file without its number)",
    page: FilesRoute,
    stub: () => {
      stubTreasury();
      stubApi("get", "/bazargani/files", [
        {
          id: "f1",
          title: "بلبرینگ",
          supplier: "Ningbo Industrial",
          currency: "CNY",
          stage: "shipped",
          stageLabel: "حمل",
          proformaNo: "PI-118",
          proformaRate: "121500",
          orderRegNo: "",
          blNo: "",
          cottageNo: "",
          fxTotal: "35800.00",
          paidFx: "5800.00",
          paidRial: "704700000",
          costTotal: "180000000",
          landed: "884700000",
          fxEffect: "-1200000",
          lines: [],
          costs: [],
        },
      ]);
    },
    drawn: "حمل",
  },
  {
    route: "/farsh/rugs (a rug without its market size)",
    page: RugsRoute,
    stub: () => {
      stubTreasury();
      stubApi("get", "/farsh/rugs", [
        {
          id: "a",
          code: "R-101",
          title: "فرش ماهی",
          city: "تبریز",
          design: "ماهی درهم",
          colors: "لاکی",
          widthCm: 200,
          lengthCm: 300,
          area: 6,
          materialLabel: "کرک و ابریشم",
          raj: 50,
          knots: null,
          price: "2700000000",
          salePrice: null,
          perM2: "450000000",
          buyPrice: "2100000000",
          status: "stock",
          profit: null,
        },
      ]);
    },
    drawn: "فرش ماهی",
    open: async (user) => {
      await user.click(screen.getByRole("button", { name: "شناسنامه R-101" }));
      await screen.findByTestId("rug-card");
    },
  },
];

/** Every place a missing value could reach the user: the text, the boxes, and the names, hints and links of elements. */
function shownWords(): string[] {
  const found: string[] = [];
  const missing = /\b(undefined|null|NaN)\b/;
  const text = document.body.textContent ?? "";
  if (missing.test(text)) found.push(text);
  for (const el of Array.from(document.body.querySelectorAll("*"))) {
    for (const name of ["aria-label", "title", "placeholder", "href", "value"]) {
      const value = el.getAttribute(name);
      if (value && missing.test(value)) found.push(`${el.tagName} ${name}="${value}"`);
    }
    if ((el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement) && missing.test(el.value)) found.push(`${el.tagName} value ${el.value}`);
  }
  return found;
}

describe("a field the answer lacks", () => {
  it.each(CASES.map((c) => [c.route, c] as const))("%s is never drawn as undefined", async (_route, c) => {
    c.stub();
    const Page = c.page;
    const { user } = renderWithProviders(
      <ToastProvider>
        <Page />
      </ToastProvider>,
    );
    const settled = await screen.findAllByText((_content, el) => {
      const own = el?.textContent ?? "";
      return (own === c.drawn || own === MALFORMED) && Array.from(el?.children ?? []).every((child) => child.textContent !== own);
    });
    if (c.open && settled.some((el) => el.textContent === c.drawn)) await c.open(user);
    expect(shownWords()).toEqual([]);
  });
});

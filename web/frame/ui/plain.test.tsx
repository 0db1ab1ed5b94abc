import type { ReactElement } from "react";
import { render } from "@testing-library/react";
import * as kit from "./index";
import * as plain from "./plain";
import type { ButtonSize, ButtonVariant } from "./index";

/** Every element's tag and its classes as a set: what the page draws, whatever the order. */
function drawn(element: ReactElement): string[] {
  const { container, unmount } = render(element);
  const found = [...container.querySelectorAll("*")].map((el) => `${el.tagName} ${[...new Set(el.classList)].sort().join(" ")}`);
  unmount();
  return found;
}

type Pieces = typeof plain;
const VARIANTS: ButtonVariant[] = ["primary", "secondary", "ghost", "danger", "outline"];
const SIZES: ButtonSize[] = ["sm", "md", "lg"];

const cases: [string, (p: Pieces) => ReactElement][] = [
  ...VARIANTS.flatMap((variant) =>
    SIZES.map((size): [string, (p: Pieces) => ReactElement] => [
      `a ${variant} ${size} button, loading`,
      (p) => (
        <p.Button variant={variant} size={size} loading shortcut="F2">
          ثبت
        </p.Button>
      ),
    ]),
  ),
  ["a text box with the login's code classes", (p) => <p.Input className="text-center tracking-[0.5em]" />],
  ["a code box", (p) => <p.Input kind="code" />],
  ["a field with a hint", (p) => <p.Field label="نام" hint="برای ثبت‌نام"><p.Input /></p.Field>],
  ["a field with an error", (p) => <p.Field label="نام" error="لازم است" className="col-span-2" />],
  ["a card with a title", (p) => <p.Card title="ورود">متن</p.Card>],
  ["a loading state", (p) => <p.LoadingState />],
];

describe("the pieces joined without the merger", () => {
  it.each(cases)("draw %s as the kit's pieces do", (_name, piece) => {
    expect(drawn(piece(plain))).toEqual(drawn(piece(kit as unknown as Pieces)));
  });
});

import { describe, expect, it } from "vitest";
import { render } from "@testing-library/react";
import { Code, Outside, OutsideAddress, balanceIsolates, isolatedText, showDirectionControls } from "./index";

const RLO = "\u202E";
const RLI = "\u2067";
const FSI = "\u2068";
const PDI = "\u2069";

describe("direction controls in outside text", () => {
  it.each([
    ["plain", "نانوایی", "نانوایی"],
    ["a pop-isolate that closes nothing is dropped", `a${PDI}b`, "ab"],
    ["a matched isolate is kept", `a${RLI}b${PDI}c`, `a${RLI}b${PDI}c`],
    ["an isolate left open is closed", `a${FSI}b`, `a${FSI}b${PDI}`],
    ["an override stays (the run ends it)", `a${RLO}b`, `a${RLO}b`],
  ])("balanceIsolates: %s", (_name, text, balanced) => {
    expect(balanceIsolates(text)).toBe(balanced);
  });

  it("isolatedText wraps in one first-strong isolate that the text cannot close early", () => {
    expect(isolatedText(`x${PDI}${PDI}y`)).toBe(`${FSI}xy${PDI}`);
    expect(isolatedText(null)).toBe(`${FSI}${PDI}`);
  });

  it.each([
    ["https://bank.example" + RLO + "moc.live", "https://bank.example<U+202E>moc.live"],
    ["\u202Aa\u202Bb\u202Cc\u202Dd", "<U+202A>a<U+202B>b<U+202C>c<U+202D>d"],
    ["\u2066\u2067\u2068\u2069", "<U+2066><U+2067><U+2068><U+2069>"],
    ["a\u200Eb\u200Fc\u061Cd", "a<U+200E>b<U+200F>c<U+061C>d"],
    // The half-space is Persian spelling, not a direction control.
    ["نیم\u200Cفاصله", "نیم\u200Cفاصله"],
  ])("showDirectionControls(%j)", (text, shown) => {
    expect(showDirectionControls(text)).toBe(shown);
  });

  it("Outside, OutsideAddress and Code render isolated runs; an address shows its controls", () => {
    const { container } = render(
      <p>
        «<Outside>{`app${PDI}${RLO}`}</Outside>» <OutsideAddress value={`https://bank.example${RLO}moc.live`} /> <Code>{`C7${PDI}X`}</Code>
      </p>,
    );
    const [name, address, code] = [...container.querySelectorAll("bdi")];
    expect(name.textContent).toBe(`app${RLO}`);
    expect(name.getAttribute("dir")).toBeNull();
    expect(address.textContent).toBe("https://bank.example<U+202E>moc.live");
    expect(address).toHaveAttribute("dir", "ltr");
    expect(code.textContent).toBe("C7X");
  });

  it("a name with a model code keeps its digits as typed, in its own direction", () => {
    const { container } = render(
      <p>
        <Outside>میز ۵</Outside> <Outside asTyped>PS5 شماره ۱</Outside>
      </p>,
    );
    const [plain, typed] = [...container.querySelectorAll("bdi")];
    expect(plain).not.toHaveAttribute("class");
    expect(typed).toHaveClass("latin-digits");
    expect(typed.getAttribute("dir")).toBeNull();
    expect(typed.textContent).toBe("PS5 شماره ۱");
  });
});

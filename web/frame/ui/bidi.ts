// Direction controls in outside text: keeping them inside the run they came in, or showing them.

const LRI = "\u2066";
const FSI = "\u2068";
const PDI = "\u2069";
const ISOLATE_OPENERS = new Set(["\u2066", "\u2067", "\u2068"]);

/** Every bidirectional formatting character: embeddings, overrides, isolates and the marks. */
const DIRECTION_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

/**
 * `text` with each isolate closed inside it: a pop-isolate that closes nothing is
 * dropped (on its own it does nothing, but inside our run it would end the run
 * early and let the rest out), and an isolate left open is closed at the end.
 */
export function balanceIsolates(text: string): string {
  let depth = 0;
  let out = "";
  for (const ch of text) {
    if (ISOLATE_OPENERS.has(ch)) depth += 1;
    else if (ch === PDI) {
      if (depth === 0) continue;
      depth -= 1;
    }
    out += ch;
  }
  return out + PDI.repeat(depth);
}

/**
 * Outside text as plain text in an isolated run (first-strong isolate … pop
 * isolate), for the places that take no markup: options, titles, labels.
 */
export function isolatedText(text: string | null | undefined): string {
  return FSI + balanceIsolates(text ?? "") + PDI;
}

/**
 * A label led by a code, as plain text for the places that take no markup (an
 * option, a pick list's box): the code in a left-to-right isolate, then the
 * label ("1101 صندوق"). Drawn in the Latin-digit cut (class `latin-digits`),
 * the code keeps its Latin digits; the label's numbers must be Persian digits.
 */
export function codeLedText(label: string, code: string | null | undefined): string {
  return code ? `${LRI}${balanceIsolates(code)}${PDI} ${label}` : label;
}

/**
 * An address with its direction controls made visible. Inside an address they only
 * ever serve to make it read as another one ("bank.example" + U+202E + "moc.live"
 * reads "bank.exampleevil.com"), so each is shown as its code, "<U+202E>": it takes
 * no direction of its own, reads as what it is, and the address stays as long as it
 * really is — a replacement mark would hide which character stood there.
 */
export function showDirectionControls(text: string): string {
  return text.replace(DIRECTION_CONTROLS, (ch) => `<U+${ch.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0")}>`);
}

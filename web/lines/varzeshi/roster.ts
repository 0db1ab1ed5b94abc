import { toLatinDigits, toPersianDigits } from "@/framework/value";

/** One player of a team order. */
export interface TeamPlayer {
  /** The shirt number: 0 when none was typed, null when what was typed is no number. */
  number: number | null;
  name: string;
  /** Upper-case, such as M or XL; empty when none. */
  size: string;
}

/** A roster line that was read, with its line number in the typed text (from 1). */
export interface RosterLine {
  line: number;
  text: string;
  player: TeamPlayer;
  /** The typed number piece when it is no number. */
  refused: string | null;
}

/** A comma, the Persian comma or a tab with any spaces around it, or a dash with a space on both sides. */
const SEPARATOR = /\s*[,،\t]\s*|\s+-\s+/;

/** The roster's non-blank lines, each read into a player. */
export function readRoster(text: string): RosterLine[] {
  const out: RosterLine[] = [];
  text.split(/\r\n|\r|\n/).forEach((raw, index) => {
    const line = raw.trim();
    if (line === "") return;
    const [name = "", numberPiece = "", size = ""] = toLatinDigits(line).split(SEPARATOR);
    const n = numberPiece.trim();
    const number = n === "" ? 0 : /^\d+$/.test(n) ? Number(n) : null;
    out.push({
      line: index + 1,
      text: line,
      player: { name: name.trim(), number, size: size.trim().toUpperCase() },
      refused: number === null ? n : null,
    });
  });
  return out;
}

/** The roster text to players (one a non-blank line: name, number, size). */
export function parseRoster(text: string): TeamPlayer[] {
  return readRoster(text).map((l) => l.player);
}

/** "{n} بازیکن، M: ۳، L: ۲": the sizes in the order they first occur. */
export function rosterSummary(players: readonly TeamPlayer[]): string {
  const counts = new Map<string, number>();
  for (const p of players) if (p.size !== "") counts.set(p.size, (counts.get(p.size) ?? 0) + 1);
  return [`${toPersianDigits(players.length)} بازیکن`, ...[...counts].map(([size, n]) => `${size}: ${toPersianDigits(n)}`)].join("، ");
}

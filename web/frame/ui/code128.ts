/**
 * Code 128 drawing: the symbol values of a text (code sets B and C) and the
 * bars as one SVG path in module units.
 */

// Bar and space widths of each symbol value 0..106 (the stop symbol has seven).
const PATTERNS = [
  "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
  "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
  "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
  "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
  "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
  "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
  "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
  "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
  "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
  "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
  "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
];

export const CODE128_PATTERNS: readonly string[] = PATTERNS;

const CODE_C = 99;
const CODE_B = 100;
const START_B = 104;
const START_C = 105;
const STOP = 106;
const QUIET = 10;

export const CODE128_ASCII_ONLY = "فقط کاراکترهای ASCII در بارکد مجاز است";

const isDigit = (ch: string) => ch >= "0" && ch <= "9";

/** The symbol values of `text`: start code, data, check value and stop code. */
export function code128Values(text: string): number[] {
  for (const ch of text) {
    const c = ch.codePointAt(0)!;
    if (c < 0x20 || c > 0x7e) throw new Error(CODE128_ASCII_ONLY);
  }
  const values: number[] = [];
  if (text.length >= 4 && text.length % 2 === 0 && /^\d+$/.test(text)) {
    values.push(START_C);
    for (let i = 0; i < text.length; i += 2) values.push(Number(text.slice(i, i + 2)));
  } else {
    values.push(START_B);
    let i = 0;
    while (i < text.length) {
      let run = 0;
      while (i + run < text.length && isDigit(text[i + run])) run++;
      if (run >= 6 && run % 2 === 0) {
        values.push(CODE_C);
        for (let j = 0; j < run; j += 2) values.push(Number(text.slice(i + j, i + j + 2)));
        i += run;
        if (i < text.length) values.push(CODE_B);
      } else {
        values.push(text.charCodeAt(i) - 32);
        i++;
      }
    }
  }
  let sum = values[0];
  for (let p = 1; p < values.length; p++) sum += values[p] * p;
  values.push(sum % 103, STOP);
  return values;
}

/** The bars of `text` in Code 128 as an SVG path, and the total width with ten quiet modules each side. */
export function code128Svg(text: string, height = 50): { path: string; width: number } {
  let x = QUIET;
  let path = "";
  for (const v of code128Values(text)) {
    const widths = PATTERNS[v];
    for (let k = 0; k < widths.length; k++) {
      const w = widths.charCodeAt(k) - 48;
      if (k % 2 === 0) path += `M${x},0h${w}v${height}h-${w}z`;
      x += w;
    }
  }
  return { path, width: x + QUIET };
}

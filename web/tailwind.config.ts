import type { Config } from "tailwindcss";

/** A colour from a CSS variable that still takes Tailwind's opacity modifier. */
function primaryMix(colour: string): string {
  return `color-mix(in srgb, ${colour} calc(<alpha-value> * 100%), transparent)`;
}

const config: Config = {
  // cn's class-group table (scripts/gen-class-groups.mjs) is left out: its
  // names come from these files, and read again its bare names would draw
  // classes the source never uses.
  content: ["./app/**/*.{ts,tsx}", "./frame/**/*.{ts,tsx}", "./framework/**/*.{ts,tsx}",
    "./travel/**/*.{ts,tsx}", "./devices-pos/**/*.{ts,tsx}", "./documents/**/*.{ts,tsx}",
    "./inventory-people/**/*.{ts,tsx}", "./accounting/**/*.{ts,tsx}", "./tools/**/*.{ts,tsx}",
    "./archetypes/**/*.{ts,tsx}", "./lines/**/*.{ts,tsx}", "./shared/**/*.{ts,tsx}",
    "!./frame/ui/classGroups.generated.ts"],
  darkMode: "class",
  theme: {
    extend: {
      fontFamily: { sans: ["var(--kelvaro-font)", "Vazirmatn", "Tahoma", "sans-serif"] },
      // The edition's colour, from the palette sheet's variables, so that
      // `bg-primary` and its tints draw whatever the edition's palette says
      // (with an opacity, `bg-primary/10`, too); `text-primary-fg` is the text
      // the palette keeps readable on it.
      colors: {
        primary: {
          DEFAULT: primaryMix("var(--kelvaro-primary)"),
          50: primaryMix("color-mix(in srgb, var(--kelvaro-primary) 8%, #ffffff)"),
          500: primaryMix("var(--kelvaro-primary)"),
          600: primaryMix("color-mix(in srgb, var(--kelvaro-primary) 85%, #000000)"),
          900: primaryMix("color-mix(in srgb, var(--kelvaro-primary) 40%, #000000)"),
          fg: primaryMix("var(--kelvaro-primary-fg)"),
        },
      },
    },
  },
  plugins: [],
};
export default config;

import type { Config } from "tailwindcss";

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
    },
  },
  plugins: [],
};
export default config;

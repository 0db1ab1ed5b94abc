import type { Config } from "tailwindcss";

const config: Config = {
  content: ["./app/**/*.{ts,tsx}", "./frame/**/*.{ts,tsx}", "./framework/**/*.{ts,tsx}",
    "./travel/**/*.{ts,tsx}", "./devices-pos/**/*.{ts,tsx}", "./documents/**/*.{ts,tsx}",
    "./inventory-people/**/*.{ts,tsx}", "./accounting/**/*.{ts,tsx}", "./tools/**/*.{ts,tsx}",
    "./archetypes/**/*.{ts,tsx}", "./lines/**/*.{ts,tsx}", "./shared/**/*.{ts,tsx}"],
  darkMode: "class",
  theme: {
    extend: {
      fontFamily: { sans: ["var(--kelvaro-font)", "Vazirmatn", "Tahoma", "sans-serif"] },
    },
  },
  plugins: [],
};
export default config;

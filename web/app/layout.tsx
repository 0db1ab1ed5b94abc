import type { Metadata, Viewport } from "next";
import { preload } from "react-dom";
import { EDITION } from "@/framework/edition/travel";
import { paletteCss } from "@/frame/ui/palette";
import { BOOT_SCRIPT } from "@/frame/shell/theme";
import { RootProviders } from "@/frame/shell/RootProviders";
import { START_PAGE_SCRIPT } from "@/frame/shell/startDecision";
import "./globals.css";

// The faces are self-hosted from their npm packages (public/brand-fonts, copied
// before every build) and named in brand-fonts.css. The faces the first screen
// of every page draws (the body text in its regular, medium and bold cuts, the
// headings' Lalezar with the Latin part that holds its space) are preloaded:
// the page is then laid out and painted once with them, instead of waiting for
// the style sheet and the first layout to ask for each. The others (the light
// and heavy cuts, the Latin-digit cut of codes and receipts) are fetched only
// by a page that draws with them.
const FIRST_SCREEN_FACES = [
  "Vazirmatn-FD-Regular.woff2",
  "Vazirmatn-FD-Medium.woff2",
  "Vazirmatn-FD-Bold.woff2",
  "lalezar-arabic-400-normal.woff2",
  "lalezar-latin-400-normal.woff2",
];

export const metadata: Metadata = {
  title: EDITION.name.fa,
  applicationName: EDITION.name.fa,
  description: EDITION.tagline,
  manifest: "/manifest.webmanifest",
};

export const viewport: Viewport = {
  themeColor: EDITION.palette.primary,
};

export default function RootLayout({ children }: { children: React.ReactNode }) {
  for (const face of FIRST_SCREEN_FACES) {
    preload(`/brand-fonts/${face}`, { as: "font", type: "font/woff2", crossOrigin: "anonymous" });
  }
  return (
    // The boot script sets the theme class and text size before hydration.
    <html lang="fa" dir="rtl" suppressHydrationWarning>
      <head>
        {/* The start page sends a visitor on before any of the framework runs; the
            export puts this first in the start page's head (scripts/start-first.mjs). */}
        <script id="start-page" dangerouslySetInnerHTML={{ __html: START_PAGE_SCRIPT }} />
        <script dangerouslySetInnerHTML={{ __html: BOOT_SCRIPT }} />
        <style dangerouslySetInnerHTML={{ __html: paletteCss(EDITION.palette) }} />
        {/* The brand faces, after the main style sheet. */}
        <link rel="stylesheet" href="/brand-fonts/brand-fonts.css?v=1" />
      </head>
      <body className="font-sans antialiased">
        <RootProviders productId={EDITION.id}>{children}</RootProviders>
      </body>
    </html>
  );
}

import type { Metadata, Viewport } from "next";
import { EDITION } from "@/framework/edition/travel";
import { paletteCss } from "@/frame/ui/palette";
import { BOOT_SCRIPT } from "@/frame/shell/theme";
import { RootProviders } from "@/frame/shell/RootProviders";
import { START_PAGE_SCRIPT } from "@/frame/shell/startDecision";
import "./globals.css";

// The faces are self-hosted from their npm packages (public/brand-fonts, copied
// before every build) and named in brand-fonts.css; nothing is preloaded, so a
// page fetches only the faces it draws with.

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
  return (
    // The boot script sets the theme class and text size before hydration.
    <html lang="fa" dir="rtl" suppressHydrationWarning>
      <head>
        {/* The start page sends a visitor on before any of the framework runs. */}
        <script dangerouslySetInnerHTML={{ __html: START_PAGE_SCRIPT }} />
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

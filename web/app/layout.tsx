import type { Metadata } from "next";
import localFont from "next/font/local";
import "./globals.css";

// Vazirmatn is self-hosted from the npm package: nothing is fetched at run time.
const vazirmatn = localFont({
  src: "../node_modules/vazirmatn/fonts/webfonts/Vazirmatn[wght].woff2",
  variable: "--kelvaro-font",
  weight: "100 900",
  display: "swap",
});

export const metadata: Metadata = {
  title: "کلوارو آژانس مسافرتی",
};

export default function RootLayout({ children }: { children: React.ReactNode }) {
  return (
    <html lang="fa" dir="rtl" className={vazirmatn.variable}>
      <body className="font-sans antialiased">{children}</body>
    </html>
  );
}

import { entryBrand } from "@/frame/login/brand";
import { LoginPage } from "@/frame/login/LoginPage";

export default function Page() {
  // The brand panel is read here, when the page is built, not in the browser.
  return <LoginPage brand={entryBrand()} />;
}

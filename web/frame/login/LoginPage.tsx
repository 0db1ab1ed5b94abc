import type { EntryBrand } from "./brand";
import { EntryFrame } from "./EntryFrame";
import { LoginForm } from "./LoginForm";

export { RESEND_SECONDS, afterLoginTarget, deviceName } from "./LoginForm";

/**
 * The login page; `brand` is the edition's brand panel (`entryBrand()`, read
 * when the route is built). On the login route the frame is drawn when the page
 * is built, so only the form is part of the page's first load.
 */
export function LoginPage({ brand }: { brand: EntryBrand }) {
  return (
    <EntryFrame brand={brand}>
      <LoginForm />
    </EntryFrame>
  );
}

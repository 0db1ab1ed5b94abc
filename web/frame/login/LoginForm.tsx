"use client";

import { useEffect, useState, type FormEvent } from "react";
import { useRouter } from "next/navigation";
import { ApiError, apiRead, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { useToast } from "@/frame/ui";
// Its pieces are given no conflicting classes: they join them without the merger, which the first load does without.
import { Button, Card, Field, Input, LoadingState } from "@/frame/ui/plain";
import { toLatinDigits } from "@/framework/value";
import { safeNext } from "./next";

type Step = "mobile" | "code" | "password";
type Pending = "request" | "verify" | "password" | null;

/** Seconds before another code may be asked for. */
export const RESEND_SECONDS = 60;

/** The browser's platform text, or "مرورگر" when it has none. */
export function deviceName(): string {
  try {
    const platform = typeof navigator === "undefined" ? "" : navigator.platform;
    return platform ? platform : "مرورگر";
  } catch {
    return "مرورگر";
  }
}

/** Where a logged-in user goes from the login page. */
export function afterLoginTarget(search: string, hasBusiness: boolean): string {
  return safeNext(new URLSearchParams(search).get("next")) ?? (hasBusiness ? "/" : "/businesses");
}

/**
 * The schemas the answers are read with. They (and their library) are not part
 * of the page's first load: they load once the form is drawn, long before the
 * first answer comes.
 */
const loadAnswers = () => import("./answers");

const linkButton =
  "text-sm text-[var(--kelvaro-primary-text)] hover:underline disabled:cursor-not-allowed disabled:text-gray-400 disabled:no-underline";

/** The mobile number, asked first on both the code and the password way in. */
function MobileField({ value, onChange }: { value: string; onChange: (value: string) => void }) {
  return (
    <Field label="شماره موبایل">
      <Input
        name="mobile"
        type="tel"
        inputMode="tel"
        dir="ltr"
        autoComplete="tel"
        required
        autoFocus
        placeholder="۰۹۱۲۳۴۵۶۷۸۹"
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </Field>
  );
}

/** The login forms (by text-message code or by password), drawn inside the entry frame. */
export function LoginForm() {
  const { ready, auth, tenantId, login } = useSession();
  const router = useRouter();
  const toast = useToast();

  const [step, setStep] = useState<Step>("mobile");
  const [mobile, setMobile] = useState("");
  const [code, setCode] = useState("");
  const [fullName, setFullName] = useState("");
  const [password, setPassword] = useState("");
  const [totp, setTotp] = useState("");
  const [isNewUser, setIsNewUser] = useState(false);
  const [totpRequired, setTotpRequired] = useState(false);
  const [seconds, setSeconds] = useState(0);
  const [pending, setPending] = useState<Pending>(null);

  const loggedIn = ready && auth !== null;

  useEffect(() => {
    void loadAnswers().catch(() => undefined);
  }, []);

  useEffect(() => {
    if (loggedIn) router.replace(afterLoginTarget(window.location.search, tenantId !== null));
  }, [loggedIn, tenantId, router]);

  useEffect(() => {
    if (seconds <= 0) return;
    const timer = setTimeout(() => setSeconds((s) => s - 1), 1000);
    return () => clearTimeout(timer);
  }, [seconds]);

  /** Runs one step's call with its button busy; a failure is shown, unless `onError` handles it. */
  async function busyWith(kind: Exclude<Pending, null>, action: () => Promise<void>, onError?: (error: unknown) => boolean) {
    setPending(kind);
    try {
      await action();
    } catch (error) {
      if (!onError?.(error)) toast(errorText(error), "error");
    } finally {
      setPending(null);
    }
  }

  /** Signs in with the step's fields and this device's name. */
  async function startSession(path: string, body: Record<string, string>) {
    body.deviceName = deviceName();
    const { authSessionSchema } = await loadAnswers();
    // A session that cannot be read is refused here, before anything is stored.
    const session = await apiRead(authSessionSchema, path, { method: "POST", body, noTenant: true });
    login(session);
  }

  const requestCode = () =>
    busyWith("request", async () => {
      const { codeRequestSchema } = await loadAnswers();
      const answer = await apiRead(codeRequestSchema, "/auth/otp/request", {
        method: "POST",
        body: { mobile: toLatinDigits(mobile) },
        noTenant: true,
      });
      setIsNewUser(answer.isNewUser);
      setStep("code");
      setSeconds(RESEND_SECONDS);
    });

  const verifyCode = () =>
    busyWith("verify", () => {
      const body: Record<string, string> = { mobile: toLatinDigits(mobile), code: toLatinDigits(code) };
      if (isNewUser) body.fullName = fullName;
      return startSession("/auth/otp/verify", body);
    });

  const passwordLogin = () =>
    busyWith(
      "password",
      () => {
        const body: Record<string, string> = { mobile: toLatinDigits(mobile), password };
        if (totpRequired) body.totp = toLatinDigits(totp);
        return startSession("/auth/login", body);
      },
      (error) => {
        if (!(error instanceof ApiError && error.code === "TOTP_REQUIRED")) return false;
        setTotpRequired(true);
        return true;
      },
    );

  const submit = (action: () => Promise<void>) => (event: FormEvent) => {
    event.preventDefault();
    if (pending === null) void action();
  };

  // The form is in the pre-rendered page, so it paints before the framework
  // has loaded; only a stored session (about to be sent on) shows the spinner.
  if (auth !== null) return <LoadingState />;

  return (
    <Card>
      {step === "mobile" && (
        <form className="flex flex-col gap-4" onSubmit={submit(requestCode)}>
          <MobileField value={mobile} onChange={setMobile} />
          {/* The form is painted before the page is live; until then a press would only reload it. */}
          <Button type="submit" loading={pending === "request"} disabled={!ready}>
            دریافت کد ورود
          </Button>
          <Button variant="ghost" onClick={() => setStep("password")}>
            ورود با رمز عبور
          </Button>
        </form>
      )}

      {step === "code" && (
        <form className="flex flex-col gap-4" onSubmit={submit(verifyCode)}>
          <p className="text-sm text-gray-600 dark:text-gray-300">{`کد ارسال‌شده به ${mobile} را وارد کنید.`}</p>
          <Field label="کد تأیید">
            <Input
              name="code"
              inputMode="numeric"
              dir="ltr"
              maxLength={6}
              autoComplete="one-time-code"
              required
              autoFocus
              className="text-center tracking-[0.5em]"
              value={code}
              onChange={(e) => setCode(e.target.value)}
            />
          </Field>
          {isNewUser && (
            <Field label="نام و نام خانوادگی" hint="برای ثبت‌نام">
              <Input name="fullName" autoComplete="name" required value={fullName} onChange={(e) => setFullName(e.target.value)} />
            </Field>
          )}
          <Button type="submit" loading={pending === "verify"}>
            {isNewUser ? "ثبت‌نام و ورود" : "ورود"}
          </Button>
          <div className="flex items-center justify-between gap-2">
            <button type="button" className={linkButton} onClick={() => setStep("mobile")}>
              تغییر شماره
            </button>
            <button
              type="button"
              className={linkButton}
              disabled={seconds > 0 || pending !== null}
              onClick={() => void requestCode()}
            >
              {seconds > 0 ? `ارسال دوباره (${seconds})` : "ارسال دوباره کد"}
            </button>
          </div>
        </form>
      )}

      {step === "password" && (
        <form className="flex flex-col gap-4" onSubmit={submit(passwordLogin)}>
          <MobileField value={mobile} onChange={setMobile} />
          <Field label="رمز عبور">
            <Input
              name="password"
              type="password"
              dir="ltr"
              autoComplete="current-password"
              required
              value={password}
              onChange={(e) => setPassword(e.target.value)}
            />
          </Field>
          {totpRequired && (
            <Field label="کد ورود دومرحله‌ای" hint="از اپلیکیشن احراز هویت">
              <Input
                name="totp"
                inputMode="numeric"
                dir="ltr"
                autoComplete="one-time-code"
                required
                autoFocus
                value={totp}
                onChange={(e) => setTotp(e.target.value)}
              />
            </Field>
          )}
          <Button type="submit" loading={pending === "password"}>
            ورود
          </Button>
          <Button variant="ghost" onClick={() => setStep("mobile")}>
            ورود با کد پیامکی
          </Button>
        </form>
      )}
    </Card>
  );
}

"use client";

import { useEffect, useState } from "react";
import { ApiError, errorText, type AuthSession } from "@/frame/api";
import { loadAnswers, loginWithCode, loginWithPassword, requestLoginCode, type LoginBody } from "./api";
import { useToast } from "@/frame/ui/toast";
// Its pieces are given no conflicting classes: they join them without the merger, which the login page's first load does without.
import { Field, Input } from "@/frame/ui/plain";
import { toLatinDigits } from "@/framework/value";

export type LoginStep = "mobile" | "code" | "password";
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

export interface LoginFlowOptions {
  /** Given the session the service answered a login with (read through its schema, nothing stored yet). */
  onSession: (session: AuthSession) => void;
  /** The number to start with, and the step (a known user logging in again starts at the password). */
  mobile?: string;
  step?: LoginStep;
}

/**
 * The way in, by a text-message code or by a password with a second-factor
 * code when the account asks for it: the steps, what is typed in them and
 * their calls. The login page and the login over a page whose session has
 * ended both draw it.
 */
export function useLoginFlow({ onSession, mobile: startMobile = "", step: startStep = "mobile" }: LoginFlowOptions) {
  const toast = useToast();
  const [step, setStep] = useState<LoginStep>(startStep);
  const [mobile, setMobile] = useState(startMobile);
  const [code, setCode] = useState("");
  const [fullName, setFullName] = useState("");
  const [password, setPassword] = useState("");
  const [totp, setTotp] = useState("");
  const [isNewUser, setIsNewUser] = useState(false);
  const [totpRequired, setTotpRequired] = useState(false);
  const [seconds, setSeconds] = useState(0);
  const [pending, setPending] = useState<Pending>(null);

  useEffect(() => {
    void loadAnswers().catch(() => undefined);
  }, []);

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
  async function startSession(login: (body: LoginBody) => Promise<AuthSession>, fields: Record<string, string>) {
    onSession(await login({ ...fields, deviceName: deviceName() }));
  }

  const requestCode = () =>
    busyWith("request", async () => {
      const answer = await requestLoginCode({ mobile: toLatinDigits(mobile) });
      setIsNewUser(answer.isNewUser);
      setStep("code");
      setSeconds(RESEND_SECONDS);
    });

  const verifyCode = () =>
    busyWith("verify", () => {
      const body: Record<string, string> = { mobile: toLatinDigits(mobile), code: toLatinDigits(code) };
      if (isNewUser) body.fullName = fullName;
      return startSession(loginWithCode, body);
    });

  const passwordLogin = () =>
    busyWith(
      "password",
      () => {
        const body: Record<string, string> = { mobile: toLatinDigits(mobile), password };
        if (totpRequired) body.totp = toLatinDigits(totp);
        return startSession(loginWithPassword, body);
      },
      (error) => {
        if (!(error instanceof ApiError && error.code === "TOTP_REQUIRED")) return false;
        setTotpRequired(true);
        return true;
      },
    );

  /** The step's own action (its submit button); a second press while one runs is ignored. */
  const submit = (): Promise<void> => {
    if (pending !== null) return Promise.resolve();
    if (step === "mobile") return requestCode();
    if (step === "code") return verifyCode();
    return passwordLogin();
  };

  const submitLabel = step === "mobile" ? "دریافت کد ورود" : step === "code" && isNewUser ? "ثبت‌نام و ورود" : "ورود";
  /** The other way in: from the number to the password, from the password to a code. */
  const otherWay =
    step === "mobile"
      ? { label: "ورود با رمز عبور", go: () => setStep("password") }
      : step === "password"
        ? { label: "ورود با کد پیامکی", go: () => setStep("mobile") }
        : null;

  return {
    step,
    setStep,
    mobile,
    setMobile,
    code,
    setCode,
    fullName,
    setFullName,
    password,
    setPassword,
    totp,
    setTotp,
    isNewUser,
    totpRequired,
    seconds,
    pending,
    requestCode,
    submit,
    submitLabel,
    otherWay,
  };
}

export type LoginFlow = ReturnType<typeof useLoginFlow>;

const linkButton =
  "text-sm text-[var(--kelvaro-primary-text)] hover:underline disabled:cursor-not-allowed disabled:text-gray-400 disabled:no-underline";

/**
 * `autoFocus` takes the focus as the box mounts (the page, or a box that
 * appears in an open dialog); `data-autofocus` is the box a dialog opens on.
 */
const focusProps = (focus: boolean) => (focus ? { autoFocus: true, "data-autofocus": true } : {});

/** The mobile number, asked first on both the code and the password way in. */
export function MobileField({ flow, focus = true }: { flow: LoginFlow; focus?: boolean }) {
  return (
    <Field label="شماره موبایل">
      <Input
        name="mobile"
        type="tel"
        inputMode="tel"
        dir="ltr"
        autoComplete="tel"
        required
        {...focusProps(focus)}
        placeholder="۰۹۱۲۳۴۵۶۷۸۹"
        value={flow.mobile}
        onChange={(e) => flow.setMobile(e.target.value)}
      />
    </Field>
  );
}

/** The code step: the number it went to, the code, and the name of a new user. */
export function CodeFields({ flow }: { flow: LoginFlow }) {
  return (
    <>
      <p className="text-sm text-gray-600 dark:text-gray-300">{`کد ارسال‌شده به ${flow.mobile} را وارد کنید.`}</p>
      <Field label="کد تأیید">
        <Input
          name="code"
          inputMode="numeric"
          dir="ltr"
          maxLength={6}
          autoComplete="one-time-code"
          required
          {...focusProps(true)}
          className="text-center tracking-[0.5em]"
          value={flow.code}
          onChange={(e) => flow.setCode(e.target.value)}
        />
      </Field>
      {flow.isNewUser && (
        <Field label="نام و نام خانوادگی" hint="برای ثبت‌نام">
          <Input name="fullName" autoComplete="name" required value={flow.fullName} onChange={(e) => flow.setFullName(e.target.value)} />
        </Field>
      )}
    </>
  );
}

/** Back to the number, and the resend of the code once its countdown has run. */
export function CodeLinks({ flow }: { flow: LoginFlow }) {
  return (
    <div className="flex items-center justify-between gap-2">
      <button type="button" className={linkButton} onClick={() => flow.setStep("mobile")}>
        تغییر شماره
      </button>
      <button
        type="button"
        className={linkButton}
        disabled={flow.seconds > 0 || flow.pending !== null}
        onClick={() => void flow.requestCode()}
      >
        {flow.seconds > 0 ? `ارسال دوباره (${flow.seconds})` : "ارسال دوباره کد"}
      </button>
    </div>
  );
}

/** The password step: the number (focused unless given), the password, and the second-factor code once asked for. */
export function PasswordFields({ flow, focusPassword = false }: { flow: LoginFlow; focusPassword?: boolean }) {
  return (
    <>
      <MobileField flow={flow} focus={!focusPassword} />
      <Field label="رمز عبور">
        <Input
          name="password"
          type="password"
          dir="ltr"
          autoComplete="current-password"
          required
          {...focusProps(focusPassword)}
          value={flow.password}
          onChange={(e) => flow.setPassword(e.target.value)}
        />
      </Field>
      {flow.totpRequired && (
        <Field label="کد ورود دومرحله‌ای" hint="از اپلیکیشن احراز هویت">
          <Input
            name="totp"
            inputMode="numeric"
            dir="ltr"
            autoComplete="one-time-code"
            required
            autoFocus
            value={flow.totp}
            onChange={(e) => flow.setTotp(e.target.value)}
          />
        </Field>
      )}
    </>
  );
}

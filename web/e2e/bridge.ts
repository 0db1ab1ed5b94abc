// A desktop shell for the browser tests: the bridge the shell injects into
// every page, answering every command at once and recording it, so a test can
// read back what the page asked of the printer and the scale.
import type { Page } from "playwright-core";

/** One command the page sent to the shell, as the page handed it over. */
export interface ShellCall {
  command: string;
  args: Record<string, unknown>;
  /** Whether `args.data` was a Uint8Array (what the shell's print_raw takes as it is); `args.data` is read back as an array. */
  byteData: boolean;
}

declare global {
  interface Window {
    __calls?: { command: string; args: Record<string, unknown> }[];
  }
}

/** What the stand-in shell's devices answer. */
export interface ShellDevices {
  /** The line the scale sends to `read_scale` (default: none, the command answers null). */
  scaleLine?: string;
}

/** Installs the recording bridge before any script of the page runs, on this and every later load. */
export async function installShellBridge(page: Page, devices: ShellDevices = {}): Promise<void> {
  await page.addInitScript((scaleLine: string | null) => {
    const calls: { command: string; args: Record<string, unknown> }[] = [];
    window.__calls = calls;
    window.__KELVARO__ = {
      invoke(command: string, args: Record<string, unknown>) {
        calls.push({ command, args });
        if (command === "list_printers") return Promise.resolve([]);
        if (command === "read_scale" && scaleLine !== null) return Promise.resolve(scaleLine);
        return Promise.resolve(null);
      },
    };
  }, devices.scaleLine ?? null);
}

/** The commands the page sent to the shell since it was loaded. */
export function shellCalls(page: Page): Promise<ShellCall[]> {
  return page.evaluate(() =>
    (window.__calls ?? []).map(({ command, args }) => {
      const byteData = args?.data instanceof Uint8Array;
      return { command, args: byteData ? { ...args, data: Array.from(args.data as Uint8Array) } : args, byteData };
    }),
  );
}

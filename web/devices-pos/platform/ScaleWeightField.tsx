"use client";

import { useRef, useState } from "react";
import { errorText } from "@/frame/api";
import { Button, Field, NumberInput, useToast, useBusyAction } from "@/frame/ui";
import { DEFAULT_SCALE_BAUD, getPlatform } from "@/frame/platform";
import { loadDeviceSettings } from "./settings";
import { parseScaleKg } from "./scale";

export interface ScaleWeightFieldProps {
  /** The weight as typed (or read). */
  value: string;
  onChange: (text: string) => void;
  label?: string;
  /** Marks the box as the dialog's first field. */
  autoFocus?: boolean;
}

/**
 * A weight typed in kilograms, with "خواندن از باسکول" beside it when the
 * program runs in the desktop shell and the device settings name a scale
 * port. A reading replaces the text with the number the scale sent (also a
 * weight typed while it was on its way); a failed reading shows its message
 * as an error notice and leaves the text as it was. The box stays editable
 * while the scale is read. A text the weighbridge's rule cannot read is
 * refused under the box.
 */
export function ScaleWeightField({ value, onChange, label = "وزن (کیلوگرم)", autoFocus = false }: ScaleWeightFieldProps) {
  const { busy, run } = useBusyAction();
  const reading = busy !== null;
  const readScale = getPlatform().readScale;
  const settings = loadDeviceSettings();
  const port = typeof settings.scalePort === "string" ? settings.scalePort.trim() : "";
  const canRead = typeof readScale === "function" && port !== "";

  const read = () =>
    run("read", async () => {
      if (!readScale) return;
      const line = await readScale(port, settings.scaleBaud ?? DEFAULT_SCALE_BAUD);
      onChange(parseScaleKg(String(line ?? "")));
    });

  return (
    <div className="flex items-end gap-2">
      <Field label={label} className="flex-1">
        <NumberInput
          aria-label={label}
          rule="scaleWeight"
          text={value}
          onTextChange={(text) => onChange(text)}
          data-autofocus={autoFocus ? true : undefined}
        />
      </Field>
      {canRead && (
        <Button type="button" variant="secondary" disabled={reading} onClick={() => void read()}>
          خواندن از باسکول
        </Button>
      )}
    </div>
  );
}

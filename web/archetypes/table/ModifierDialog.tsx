"use client";

import { useMemo, useState } from "react";
import { Button, FormDialog, Money, cn } from "@/frame/ui";
import { tableServiceEngine } from "@/framework/engines";
import type { AppliedModifiers, ModifierChoice } from "@/framework/engines/tableService";
import { formatMoney, toPersianDigits, toggleInList } from "@/framework/value";
import { optionPrice, type ModifierGroup } from "./modifiers";

export interface ChosenOptions {
  modifiers: ModifierChoice[];
  label: string;
  extra: bigint;
}

/** The groups with their prices as big integers, as the engine takes them. */
function engineGroups(groups: readonly ModifierGroup[]) {
  return groups.map((g) => ({
    id: String(g.id),
    name: g.name,
    minSelect: g.minSelect,
    maxSelect: g.maxSelect,
    options: g.options.map((o) => ({ name: o.name, price: optionPrice(o), ingredients: o.ingredients })),
  }));
}

/** The choices with at least one option, in the groups' order. */
function chosenGroups(groups: readonly ModifierGroup[], picked: Record<string, string[]>): ModifierChoice[] {
  return groups
    .map((g) => ({ groupId: String(g.id), options: picked[String(g.id)] ?? [] }))
    .filter((c) => c.options.length > 0);
}

/** The next choice of a group after a click: one-of groups act as radio buttons that can be cleared. */
export function clickOption(group: Pick<ModifierGroup, "maxSelect">, current: readonly string[], option: string): string[] {
  if (group.maxSelect === 1) return current.includes(option) ? [] : [option];
  return toggleInList(current, option);
}

/** The options of one menu item: the choice is checked by the engine after every click. */
export function ModifierDialog({
  itemName,
  groups,
  onClose,
  onAdd,
}: {
  itemName: string;
  groups: ModifierGroup[];
  onClose: () => void;
  onAdd: (chosen: ChosenOptions) => void;
}) {
  const [picked, setPicked] = useState<Record<string, string[]>>({});
  const engine = useMemo(() => engineGroups(groups), [groups]);
  const choices = chosenGroups(groups, picked);
  let applied: AppliedModifiers | null = null;
  let error: string | null = null;
  try {
    applied = tableServiceEngine.applyModifiers(engine, choices);
  } catch (e) {
    error = e instanceof Error ? e.message : String(e);
  }

  const add = () => {
    if (!applied) return;
    onAdd({ modifiers: choices, label: applied.label, extra: applied.price });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`افزودنی‌های ${itemName}`}
      submitLabel={applied && applied.price > 0n ? `افزودن (+${formatMoney(applied.price)})` : "افزودن"}
      submitDisabled={!applied}
      submitDisabledReason={error ? "انتخاب گزینه‌ها را کامل کنید" : undefined}
      onSubmit={() => {
        // The table adds the line and closes this dialog.
        add();
        return false;
      }}
    >
      <div className="space-y-4">
        {groups.map((g) => {
          const id = String(g.id);
          const current = picked[id] ?? [];
          return (
            <fieldset key={id}>
              <legend className="mb-1 font-medium">
                {g.name}{" "}
                <small className="text-gray-600 dark:text-gray-400">
                  {g.minSelect > 0 ? "اجباری" : "اختیاری"}
                  {g.maxSelect > 1 && `، تا ${toPersianDigits(g.maxSelect)} مورد`}
                </small>
              </legend>
              <div className="flex flex-wrap gap-2">
                {g.options.map((o) => {
                  const on = current.includes(o.name);
                  return (
                    <Button
                      key={o.name}
                      size="sm"
                      variant={on ? "primary" : "outline"}
                      aria-pressed={on}
                      className={cn(on && "ring-2 ring-[var(--kelvaro-primary)]")}
                      onClick={() => setPicked((p) => ({ ...p, [id]: clickOption(g, current, o.name) }))}
                    >
                      {o.name}
                      {String(o.price).trim() !== "0" && (
                        <>
                          {" (+"}
                          <Money value={optionPrice(o)} />
                          {")"}
                        </>
                      )}
                    </Button>
                  );
                })}
              </div>
            </fieldset>
          );
        })}
        {error && (
          <p role="alert" className="text-sm text-amber-700 dark:text-amber-300">
            {error}
          </p>
        )}
      </div>
    </FormDialog>
  );
}

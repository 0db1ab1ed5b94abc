"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Check, FormDialog, RecordView } from "@/frame/ui";
import type { EntityId } from "@/shared/vocabulary";
import { saveCareTeam, staffQuery } from "./queries";

export function CareTeamDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const staff = useQuery(staffQuery());
  // The user's changes; until then the ticks the service gave.
  const [ticked, setTicked] = useState<Set<EntityId> | null>(null);
  const current = ticked ?? new Set((staff.data ?? []).filter((m) => m.clinical).map((m) => m.userId));

  const toggle = (id: EntityId) => {
    const next = new Set(current);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    setTicked(next);
  };

  const save = async () => {
    const userIds = (staff.data ?? []).map((m) => m.userId).filter((id) => current.has(id));
    await saveCareTeam(qc, userIds);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="کادر درمان (دسترسی به پرونده بالینی)"
      submitLabel="ذخیره"
      submitDisabled={!staff.data}
      successMessage="کادر درمان ذخیره شد"
      onSubmit={save}
    >
      <RecordView query={staff}>
        {(members) => (
          <div className="space-y-2">
            {members.map((m) => (
              <Check key={m.userId} className="flex items-center gap-2" label={m.name} checked={current.has(m.userId)} onCheckedChange={() => toggle(m.userId)} />
            ))}
          </div>
        )}
      </RecordView>
    </FormDialog>
  );
}

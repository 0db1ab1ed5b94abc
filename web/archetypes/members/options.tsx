"use client";

import { useMemo } from "react";
import { useQuery } from "@tanstack/react-query";
import { Field, QueryError, Select, type RecordQuery } from "@/frame/ui";
import type { EntityId } from "@/shared/vocabulary";
import { toPersianDigits } from "@/framework/value";
import { membershipPersonId, type MembershipRecord } from "./records";
import { allMembershipsQuery } from "./queries";

/** An active membership offered as a package of sessions. */
export interface MembershipOption {
  id: EntityId;
  label: string;
}

/** "<plan> (<used>/<total>)", the total "∞" when it is 0 or absent. */
export function membershipOptionLabel(m: Pick<MembershipRecord, "plan" | "sessionsUsed" | "sessionsTotal">): string {
  const total = m.sessionsTotal ? toPersianDigits(m.sessionsTotal) : "∞";
  return `${m.plan} (${toPersianDigits(m.sessionsUsed ?? 0)}/${total})`;
}

export interface MembershipOptions {
  /** The person's active memberships; empty with no person. */
  options: MembershipOption[];
  /** The membership list's query, for its failure with a retry. */
  query: Pick<RecordQuery<unknown>, "isError" | "error" | "refetch">;
}

/** The active memberships of a person, read from the whole membership list. */
export function useMembershipOptions(personId: EntityId | null | undefined): MembershipOptions {
  const query = useQuery(allMembershipsQuery());
  const options = useMemo(
    () =>
      personId
        ? (query.data ?? [])
            .filter((m) => m.state === "active" && membershipPersonId(m) === personId)
            .map((m) => ({ id: m.id, label: membershipOptionLabel(m) }))
        : [],
    [query.data, personId],
  );
  return { options, query };
}

/**
 * The package select of a session form: `noneLabel` first, then the person's
 * active memberships; a failed membership list shows its error with a retry.
 */
export function MembershipSelect({
  personId,
  value,
  onChange,
  label,
  noneLabel,
}: {
  personId: EntityId | null | undefined;
  value: EntityId | null;
  onChange: (id: EntityId | null) => void;
  label: string;
  noneLabel: string;
}) {
  const { options, query } = useMembershipOptions(personId);
  return (
    <div className="space-y-2">
      <Field label={label}>
        <Select value={value ?? ""} onChange={(e) => onChange(e.target.value || null)}>
          <option value="">{noneLabel}</option>
          {options.map((o) => (
            <option key={o.id} value={o.id}>
              {o.label}
            </option>
          ))}
        </Select>
      </Field>
      <QueryError query={query} />
    </div>
  );
}

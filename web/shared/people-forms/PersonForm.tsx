"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { CustomFieldsEditor, Field, FormDialog, Input, MoneyInput, Select, Textarea, type CustomFieldValues, QueryError } from "@/frame/ui";
import {
  PERSON_ROLES,
  PERSON_ROLE_LABELS,
  usePersonGroups,
  usePriceLevels,
  type Person,
  type PersonKind,
  type PersonRole,
} from "../lookups/lookups";
import { lookupKeys } from "../lookups/queries";
import { DETAILS_KEY } from "@/shared/account-lookups/queries";

export interface PersonFormProps {
  /** The person to edit; null for a new one. */
  person: Person | null;
  onClose: () => void;
  onSaved: (person: Person) => void;
}

const text = (value: string | null | undefined) => value ?? "";

function amountOf(value: string | null | undefined): bigint | null {
  if (value === null || value === undefined || value === "") return null;
  try {
    return BigInt(value);
  } catch {
    return null;
  }
}

/** Creates or edits a person; the form asks only for a legal person's company name, the service validates the rest. */
export function PersonForm({ person, onClose, onSaved }: PersonFormProps) {
  const queryClient = useQueryClient();
  const priceLevels = usePriceLevels();
  const groups = usePersonGroups();

  const [kind, setKind] = useState<PersonKind>(person?.kind ?? "individual");
  const [firstName, setFirstName] = useState(text(person?.firstName));
  const [lastName, setLastName] = useState(text(person?.lastName));
  const [companyName, setCompanyName] = useState(text(person?.companyName));
  const [mobile, setMobile] = useState(text(person?.mobile));
  const [phone, setPhone] = useState(text(person?.phone));
  const [nationalId, setNationalId] = useState(text(person?.nationalId));
  const [economicCode, setEconomicCode] = useState(text(person?.economicCode));
  const [city, setCity] = useState(text(person?.city));
  const [postalCode, setPostalCode] = useState(text(person?.postalCode));
  const [address, setAddress] = useState(text(person?.address));
  const [priceLevelId, setPriceLevelId] = useState(text(person?.priceLevelId));
  const [groupId, setGroupId] = useState(text(person?.groupId));
  const [creditLimit, setCreditLimit] = useState<bigint | null>(amountOf(person?.creditLimit));
  const [roles, setRoles] = useState<PersonRole[]>(person?.roles ?? ["customer"]);
  const [customFields, setCustomFields] = useState<CustomFieldValues>(person?.customFields ?? {});
  const [notes, setNotes] = useState(text(person?.notes));

  const legal = kind === "legal";

  const save = async () => {
    const body = {
      kind,
      firstName,
      lastName,
      companyName,
      mobile,
      phone,
      nationalId,
      economicCode,
      city,
      postalCode,
      address,
      priceLevelId: priceLevelId || null,
      groupId: groupId || null,
      creditLimit,
      roles,
      customFields,
      notes,
    };
    const saved = person
      ? await apiRequest<Person>(`/persons/${encodeURIComponent(person.id)}`, { method: "PATCH", body })
      : await apiRequest<Person>("/persons", { method: "POST", body });
    await Promise.all([
      queryClient.invalidateQueries({ queryKey: lookupKeys.persons }),
      queryClient.invalidateQueries({ queryKey: DETAILS_KEY }),
    ]);
    onSaved(saved);
  };

  const toggleRole = (role: PersonRole, on: boolean) =>
    setRoles((list) => (on ? PERSON_ROLES.filter((r) => r === role || list.includes(r)) : list.filter((r) => r !== role)));

  return (
    <FormDialog open wide onClose={onClose} title={person ? `ویرایش ${person.displayName}` : "شخص جدید"} onSubmit={save}>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
        <Field label="نوع">
          <Select value={kind} onChange={(e) => setKind(e.target.value as PersonKind)}>
            <option value="individual">حقیقی</option>
            <option value="legal">حقوقی</option>
          </Select>
        </Field>
        {legal ? (
          <Field label="نام شرکت" className="sm:col-span-2">
            <Input required autoFocus data-autofocus value={companyName} onChange={(e) => setCompanyName(e.target.value)} />
          </Field>
        ) : (
          <>
            <Field label="نام">
              <Input autoFocus data-autofocus value={firstName} onChange={(e) => setFirstName(e.target.value)} />
            </Field>
            <Field label="نام خانوادگی">
              <Input value={lastName} onChange={(e) => setLastName(e.target.value)} />
            </Field>
          </>
        )}
        <Field label="موبایل">
          <Input kind="phone" value={mobile} onChange={(e) => setMobile(e.target.value)} />
        </Field>
        <Field label="تلفن">
          <Input kind="phone" value={phone} onChange={(e) => setPhone(e.target.value)} />
        </Field>
        <Field label={legal ? "شناسه ملی" : "کد ملی"}>
          <Input kind="code" inputMode="numeric" value={nationalId} onChange={(e) => setNationalId(e.target.value)} />
        </Field>
        <Field label="کد اقتصادی">
          <Input kind="code" inputMode="numeric" value={economicCode} onChange={(e) => setEconomicCode(e.target.value)} />
        </Field>
        <Field label="شهر">
          <Input value={city} onChange={(e) => setCity(e.target.value)} />
        </Field>
        <Field label="کد پستی">
          <Input kind="code" inputMode="numeric" value={postalCode} onChange={(e) => setPostalCode(e.target.value)} />
        </Field>
        <Field label="نشانی" className="sm:col-span-3">
          <Input value={address} onChange={(e) => setAddress(e.target.value)} />
        </Field>
        <Field label="سطح قیمت">
          <Select value={priceLevelId} onChange={(e) => setPriceLevelId(e.target.value)}>
            <option value="">قیمت عادی</option>
            {(priceLevels.data ?? []).map((l) => (
              <option key={l.id} value={l.id}>
                {l.name}
              </option>
            ))}
          </Select>
        </Field>
        <QueryError query={priceLevels} />
        <Field label="گروه">
          <Select value={groupId} onChange={(e) => setGroupId(e.target.value)}>
            <option value="">—</option>
            {(groups.data ?? []).map((g) => (
              <option key={g.id} value={g.id}>
                {g.name}
              </option>
            ))}
          </Select>
        </Field>
        <QueryError query={groups} />
        <Field label="سقف اعتبار (ریال)">
          <MoneyInput placeholder="نامحدود" value={creditLimit} onValueChange={setCreditLimit} />
        </Field>
        <fieldset className="flex flex-wrap items-center gap-3 text-sm sm:col-span-3">
          <legend className="mb-1 font-medium text-gray-700 dark:text-gray-300">نقش‌ها</legend>
          {PERSON_ROLES.map((role) => (
            <label key={role} className="flex items-center gap-1">
              <input type="checkbox" checked={roles.includes(role)} onChange={(e) => toggleRole(role, e.target.checked)} />
              {PERSON_ROLE_LABELS[role]}
            </label>
          ))}
        </fieldset>
        <div className="sm:col-span-3">
          <CustomFieldsEditor entity="person" values={customFields} onChange={setCustomFields} />
        </div>
        <Field label="یادداشت" className="sm:col-span-3">
          <Textarea value={notes} onChange={(e) => setNotes(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

"use client";

import type { ChangeEvent } from "react";
import { useQueryClient } from "@tanstack/react-query";
import {
  Check,
  CustomFieldsEditor,
  Field,
  FormDialog,
  Input,
  QueryError,
  useFormState,
  type CustomFieldValues,
  type FormField,
  type KeysOf,
} from "@/frame/ui";
import {
  PERSON_ROLES,
  PERSON_ROLE_LABELS,
  usePersonGroups,
  usePriceLevels,
  type Person,
  type PersonKind,
  type PersonRole,
} from "../lookups/lookups";
import { readServiceRial } from "@/framework/value";
import { savePerson, type PersonBody } from "./queries";

export interface PersonFormProps {
  /** The person to edit; null for a new one. */
  person: Person | null;
  onClose: () => void;
  onSaved: (person: Person) => void;
}

const text = (value: string | null | undefined) => value ?? "";

/** The form's values: what is sent, as typed. */
interface PersonDraft {
  kind: string;
  firstName: string;
  lastName: string;
  companyName: string;
  mobile: string;
  phone: string;
  nationalId: string;
  economicCode: string;
  city: string;
  postalCode: string;
  address: string;
  priceLevelId: string;
  groupId: string;
  creditLimit: bigint | null;
  roles: PersonRole[];
  customFields: CustomFieldValues;
  notes: string;
}

function draftOf(person: Person | null): PersonDraft {
  return {
    kind: person?.kind ?? "individual",
    firstName: text(person?.firstName),
    lastName: text(person?.lastName),
    companyName: text(person?.companyName),
    mobile: text(person?.mobile),
    phone: text(person?.phone),
    nationalId: text(person?.nationalId),
    economicCode: text(person?.economicCode),
    city: text(person?.city),
    postalCode: text(person?.postalCode),
    address: text(person?.address),
    priceLevelId: text(person?.priceLevelId),
    groupId: text(person?.groupId),
    creditLimit: readServiceRial(person?.creditLimit),
    roles: person?.roles ?? ["customer"],
    customFields: person?.customFields ?? {},
    notes: text(person?.notes),
  };
}

function bodyOf(v: PersonDraft): PersonBody {
  return {
    kind: v.kind as PersonKind,
    firstName: v.firstName,
    lastName: v.lastName,
    companyName: v.companyName,
    mobile: v.mobile,
    phone: v.phone,
    nationalId: v.nationalId,
    economicCode: v.economicCode,
    city: v.city,
    postalCode: v.postalCode,
    address: v.address,
    priceLevelId: v.priceLevelId || null,
    groupId: v.groupId || null,
    creditLimit: v.creditLimit,
    roles: v.roles,
    customFields: v.customFields,
    notes: v.notes,
  };
}

type TextKey = KeysOf<PersonDraft, string>;

/**
 * A box of the form the kit has no kind for: a name box that takes the focus
 * when it appears (the kind switches between them), a phone, or a code typed
 * with the numeric keyboard.
 */
function boxField(
  name: TextKey,
  label: string,
  box: "name" | "company" | "phone" | "digits",
  options: { hidden?: boolean; className?: string } = {},
): FormField<PersonDraft> {
  return {
    kind: "custom",
    key: name,
    hidden: options.hidden,
    render: ({ values, set }) => {
      const common = { value: values[name], onChange: (e: ChangeEvent<HTMLInputElement>) => set(name, e.target.value) };
      return (
        <Field label={label} className={options.className}>
          {box === "company" ? (
            <Input required autoFocus data-autofocus {...common} />
          ) : box === "name" ? (
            <Input autoFocus data-autofocus {...common} />
          ) : box === "phone" ? (
            <Input kind="phone" {...common} />
          ) : (
            <Input kind="code" inputMode="numeric" {...common} />
          )}
        </Field>
      );
    },
  };
}

/** Creates or edits a person; the form asks only for a legal person's company name, the service validates the rest. */
export function PersonForm({ person, onClose, onSaved }: PersonFormProps) {
  const queryClient = useQueryClient();
  const priceLevels = usePriceLevels();
  const groups = usePersonGroups();
  const form = useFormState(() => draftOf(person));
  const legal = form.values.kind === "legal";

  const save = async (values: PersonDraft) => {
    onSaved(await savePerson(queryClient, person?.id ?? null, bodyOf(values)));
  };

  const fields: FormField<PersonDraft>[] = [
    { kind: "select", name: "kind", label: "نوع", options: KINDS },
    boxField("companyName", "نام شرکت", "company", { hidden: !legal, className: "sm:col-span-2" }),
    boxField("firstName", "نام", "name", { hidden: legal }),
    { kind: "text", name: "lastName", label: "نام خانوادگی", hidden: legal },
    boxField("mobile", "موبایل", "phone"),
    boxField("phone", "تلفن", "phone"),
    boxField("nationalId", legal ? "شناسه ملی" : "کد ملی", "digits"),
    boxField("economicCode", "کد اقتصادی", "digits"),
    { kind: "text", name: "city", label: "شهر" },
    boxField("postalCode", "کد پستی", "digits"),
    { kind: "text", name: "address", label: "نشانی", className: "sm:col-span-3" },
    { kind: "select", name: "priceLevelId", label: "سطح قیمت", placeholder: "قیمت عادی", options: optionsOf(priceLevels.data) },
    { kind: "custom", key: "priceLevelsFailure", render: () => <QueryError query={priceLevels} /> },
    { kind: "select", name: "groupId", label: "گروه", placeholder: "—", options: optionsOf(groups.data) },
    { kind: "custom", key: "groupsFailure", render: () => <QueryError query={groups} /> },
    { kind: "money", name: "creditLimit", label: "سقف اعتبار (ریال)", placeholder: "نامحدود" },
    {
      kind: "custom",
      key: "roles",
      render: ({ values, set }) => <RolesField roles={values.roles} onChange={(roles) => set("roles", roles)} />,
    },
    {
      kind: "custom",
      key: "customFields",
      render: ({ values, set }) => (
        <div className="sm:col-span-3">
          <CustomFieldsEditor entity="person" values={values.customFields} onChange={(next) => set("customFields", next)} />
        </div>
      ),
    },
    { kind: "textarea", name: "notes", label: "یادداشت", className: "sm:col-span-3" },
  ];

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={person ? `ویرایش ${person.displayName}` : "شخص جدید"}
      form={form}
      columns={3}
      fields={fields}
      onSubmit={save}
    />
  );
}

const KINDS = [
  { value: "individual", label: "حقیقی" },
  { value: "legal", label: "حقوقی" },
];

/** A list's entries as the options of a select. */
const optionsOf = (list: readonly { id: string; name: string }[] | undefined) => (list ?? []).map((e) => ({ value: e.id, label: e.name }));

/** The person's roles, kept in the order the forms list them. */
function RolesField({ roles, onChange }: { roles: PersonRole[]; onChange: (roles: PersonRole[]) => void }) {
  const toggle = (role: PersonRole, on: boolean) =>
    onChange(on ? PERSON_ROLES.filter((r) => r === role || roles.includes(r)) : roles.filter((r) => r !== role));
  return (
    <fieldset className="flex flex-wrap items-center gap-3 text-sm sm:col-span-3">
      <legend className="mb-1 font-medium text-gray-700 dark:text-gray-300">نقش‌ها</legend>
      {PERSON_ROLES.map((role) => (
        <Check
          key={role}
          className="flex items-center gap-1"
          label={PERSON_ROLE_LABELS[role]}
          checked={roles.includes(role)}
          onCheckedChange={(on) => toggle(role, on)}
        />
      ))}
    </fieldset>
  );
}

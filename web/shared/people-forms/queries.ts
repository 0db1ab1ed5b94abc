import type { QueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { IsoDate } from "@/framework/value";
import type { CustomFieldValues } from "@/frame/ui";
import type { Employee, Person, PersonKind, PersonRole } from "../lookups/lookups";
import { lookupKeys } from "../lookups/queries";
import { DETAILS_KEY } from "@/shared/account-lookups/queries";

/** The keys of the employees: every list and file of them starts with `all`. */
export const employeeKeys = {
  all: ["employees"] as const,
  list: (status: string, search: string) => ["employees", status, search] as const,
  file: (id: string) => ["employees", "file", id] as const,
};

/** The body of POST /persons and PATCH /persons/{id}: every member of the form, empty text as typed. */
export interface PersonBody {
  kind: PersonKind;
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
  priceLevelId: string | null;
  groupId: string | null;
  /** Null for no limit. */
  creditLimit: bigint | null;
  roles: PersonRole[];
  customFields: CustomFieldValues;
  notes: string;
}

/**
 * POST /persons (a new person) or PATCH /persons/{id}: answers the saved
 * person. The people and the subsidiary-ledger entries (each person has one)
 * are marked stale.
 */
export async function savePerson(qc: QueryClient, id: string | null, body: PersonBody): Promise<Person> {
  const saved = id
    ? await apiRequest<Person>(`/persons/${encodeURIComponent(id)}`, { method: "PATCH", body })
    : await apiRequest<Person>("/persons", { method: "POST", body });
  await invalidateAfterWrite(qc, lookupKeys.persons, DETAILS_KEY);
  return saved;
}

/** The body of POST /payroll/employees and PATCH /payroll/employees/{id}. */
export interface EmployeeBody {
  firstName: string;
  lastName: string;
  fatherName: string;
  nationalId: string | null;
  idNumber: string;
  gender: "male" | "female";
  birthDate: IsoDate | null;
  birthPlace: string;
  mobile: string | null;
  hireDate: IsoDate;
  jobTitle: string;
  jobCode: string;
  insuranceNo: string;
  priorServiceDays: number;
  children: number;
  bankName: string;
  sheba: string | null;
  cardNo: string | null;
  commissionBp: number;
  missionDaily: bigint;
  /** Days, in halves; below zero when taken ahead. */
  leaveBalance: number;
  married: boolean;
  insured: boolean;
  taxExempt: boolean;
}

/** POST /payroll/employees (a new employee) or PATCH /payroll/employees/{id}: answers the saved file. */
export async function saveEmployee(qc: QueryClient, id: string | null, body: EmployeeBody): Promise<Employee> {
  const saved = id
    ? await apiRequest<Employee>(`/payroll/employees/${encodeURIComponent(id)}`, { method: "PATCH", body })
    : await apiRequest<Employee>("/payroll/employees", { method: "POST", body });
  await invalidateAfterWrite(qc, employeeKeys.all);
  return saved;
}

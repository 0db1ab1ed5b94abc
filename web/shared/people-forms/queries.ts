/** The keys of the employees: every list and file of them starts with `all`. */
export const employeeKeys = {
  all: ["employees"] as const,
  list: (status: string, search: string) => ["employees", status, search] as const,
  file: (id: string) => ["employees", "file", id] as const,
};

export const EXPENSE_CATEGORIES: readonly { value: string; label: string }[] = [
  { value: "cleaning", label: "نظافت" },
  { value: "elevator", label: "آسانسور" },
  { value: "utilities", label: "آب، برق و گاز مشاع" },
  { value: "repair", label: "تعمیرات جاری" },
  { value: "security", label: "نگهبانی" },
  { value: "garden", label: "فضای سبز" },
  { value: "insurance", label: "بیمه ساختمان" },
  { value: "capital", label: "هزینه سرمایه‌ای (مالکان)" },
  { value: "other", label: "سایر" },
];

export const SPLIT_METHODS: readonly { value: string; label: string }[] = [
  { value: "equal", label: "مساوی" },
  { value: "area", label: "به نسبت متراژ" },
  { value: "occupants", label: "به نسبت نفرات" },
  { value: "coefficient", label: "به نسبت ضریب" },
];

export const PAYERS = { resident: "ساکنان", owner: "مالکان" } as const;

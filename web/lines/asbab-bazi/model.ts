/** One toy the finder suggests. */
export interface ToyMatch {
  id: string;
  name: string;
  brand: string;
  batteries: string;
  standard: boolean;
  ageMin?: number | null;
  ageMax?: number | null;
  price: string;
  onHand: number;
}

/** One child of the birthday club. */
export interface ClubKid {
  id: string;
  name: string;
  age: number;
  interests: string;
  parent: string;
  mobile: string;
  next: string;
  inDays: number;
  reminded: boolean;
}

export type KidGender = "" | "girl" | "boy";

/** The gender choices; the empty one (shown "—") is the default. */
export const KID_GENDERS: ReadonlyArray<{ value: KidGender; label: string }> = [
  { value: "", label: "—" },
  { value: "girl", label: "دختر" },
  { value: "boy", label: "پسر" },
];

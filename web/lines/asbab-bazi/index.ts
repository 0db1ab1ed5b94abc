export { GiftsPage, ageRangeText, KID_GENDERS, TOY_KIDS_KEY, type ToyMatch, type ClubKid, type KidGender } from "./GiftsPage";

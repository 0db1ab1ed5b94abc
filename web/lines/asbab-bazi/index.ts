export { GiftsPage, ageRangeText, KID_GENDERS, type ToyMatch, type ClubKid, type KidGender } from "./GiftsPage";
export { TOY_KIDS_KEY } from "./queries";

export { BookPage } from "./BookPage";
export { EnrollPage } from "./EnrollPage";
export { RentPage, previewCharge } from "./RentPage";
export type { BookingInfo, EnrollInfo, RentInfo, ResourceSlots } from "./queries";
export { CodeConfirmation, ConfirmationCard, type ReservationKind } from "./CodeConfirmation";
export { businessInstant, businessToday, localIsoDate, shiftDay, rentalPeriod, readGuests, GUESTS_REFUSED } from "./dates";

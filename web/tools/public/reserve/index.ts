export { BookPage, type BookingInfo, type ResourceSlots } from "./BookPage";
export { EnrollPage, type EnrollInfo } from "./EnrollPage";
export { RentPage, previewCharge, type RentInfo } from "./RentPage";
export { CodeConfirmation, ConfirmationCard, type ReservationKind } from "./CodeConfirmation";
export { localInstant, localIsoDate, shiftDay, rentalPeriod, readGuests, GUESTS_REFUSED } from "./dates";

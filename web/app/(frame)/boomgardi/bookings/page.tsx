import { BookingsPage } from "@/lines/boomgardi/BookingsPage";

export default BookingsPage;

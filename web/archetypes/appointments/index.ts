export { AppointmentsPage } from "./AppointmentsPage";
export { weekToText, textToWeek, defaultWorkHours, calendarColumns, type WorkHours, type Appointment, type BookingResource } from "./model";

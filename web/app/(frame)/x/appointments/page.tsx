import { AppointmentsPage } from "@/archetypes/appointments/AppointmentsPage";

export default AppointmentsPage;

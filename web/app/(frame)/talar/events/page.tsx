import { EventsPage } from "@/lines/talar";

export default EventsPage;

import { RentalsPage } from "@/archetypes/rentals";

export default RentalsPage;

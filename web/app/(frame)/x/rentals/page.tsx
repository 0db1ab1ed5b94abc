import { RentalsPage } from "@/archetypes/rentals/RentalsPage";

export default RentalsPage;

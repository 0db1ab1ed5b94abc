export { DAMPEZESHKI_CONFIG, DAMPEZESHKI_DEMO, DAMPEZESHKI_LINE } from "./config";
export { PetsPage, PET_SEXES, PET_SPECIES, readWeight, type Pet, type VaccineDue } from "./PetsPage";
export { PETS_KEY, petsKey } from "./queries";

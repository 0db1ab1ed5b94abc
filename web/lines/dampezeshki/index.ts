export { DAMPEZESHKI_CONFIG, DAMPEZESHKI_DEMO, DAMPEZESHKI_LINE } from "./config";
export { PetsPage, PETS_KEY, PET_SEXES, PET_SPECIES, WEIGHT_RULE, petsKey, readWeight, type Pet, type VaccineDue } from "./PetsPage";

export { KETAB_CONFIG, KETAB_DEMO, KETAB_LINE } from "./config";
export {
  COVER_REFUSED,
  DISCOUNT_REFUSED,
  discountBpOf,
  formatIsbn,
  isbn13CheckDigit,
  normalizeIsbn,
  publisherNetPrice,
} from "./isbn";
export { BooksPage } from "./BooksPage";
export type { BookIntakeLine } from "./IntakeParts";
export { KETAB_CONSIGN_KEY, type PublisherConsignment } from "./queries";

export {
  CakesPage,
  CAKE_NEXT,
  CAKE_TONES,
  depositAllowed,
  dueAtIso,
  type CakeOrder,
  type CakeOrderStatus,
  type CakeQuote,
} from "./CakesPage";
export { CAKES_KEY } from "./queries";

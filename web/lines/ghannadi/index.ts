export {
  CakesPage,
  CAKES_KEY,
  CAKE_NEXT,
  CAKE_TONES,
  depositAllowed,
  dueAtIso,
  type CakeOrder,
  type CakeOrderStatus,
  type CakeQuote,
} from "./CakesPage";

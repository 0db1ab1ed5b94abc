export const FLOWER_ORDERS_KEY = ["flower-orders"] as const;
export const GOL_FRESH_KEY = ["gol-fresh"] as const;

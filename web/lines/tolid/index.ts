export {
  FloorPage,
  PLANT_FLOOR_KEY,
  PLANT_MRP_KEY,
  FLOOR_ORDER_STATUSES,
  remainingQty,
  type PlantFloor,
  type FloorOrder,
  type WorkCenter,
  type MaterialRequirements,
} from "./FloorPage";

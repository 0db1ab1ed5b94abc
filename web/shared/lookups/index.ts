export {
  lookupKeys,
  itemsForSelectQuery,
  unitsQuery,
  itemCategoriesQuery,
  warehousesQuery,
  priceLevelsQuery,
  personGroupsQuery,
  personQuery,
  personsList,
} from "./queries";
export {
  lookupPersons,
  lookupItems,
  useUnits,
  useItemCategories,
  useWarehouses,
  usePriceLevels,
  usePersonGroups,
  formatQty,
  useItemsForSelect,
  ITEMS_FOR_SELECT_TAKE,
  PERSON_ROLE_LABELS,
  PERSON_ROLES,
  STOCK_DOC_KINDS,
  LOOKUP_TAKE,
  UNITS_KEY,
  ITEM_CATEGORIES_KEY,
  WAREHOUSES_KEY,
  PRICE_LEVELS_KEY,
  PERSON_GROUPS_KEY,
  type Person,
  type PersonKind,
  type PersonRole,
  type Item,
  type Unit,
  type ItemCategory,
  type PriceLevel,
  type PersonGroup,
  type Warehouse,
  type StockDocKind,
  type Employee,
  type EntityId,
  type QuantityText,
} from "./lookups";
// What a kept draft stores of a picked person or item, to draw it again.
export { personSchema, itemSchema } from "./schemas";
export { PersonPicker, type PersonPickerProps } from "./PersonPicker";
// The person and employee dialogs belong with these lookups for the pages that use them.
export { PersonForm, EmployeeForm, type PersonFormProps, type EmployeeFormProps } from "../people-forms";
export { ItemPicker, type ItemPickerProps } from "./ItemPicker";
export { exactCodeMatch, scannedUnitId, useItemScan, SCANNED_ITEM_NOT_FOUND } from "./itemScan";
export {
  ItemSelect,
  ItemAmountRows,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  type ItemSelectProps,
  type ItemAmountRow,
  type ItemAmountRowsProps,
} from "./ItemSelect";
export { personField, itemField } from "./fields";

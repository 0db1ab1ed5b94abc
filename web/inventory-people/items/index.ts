export { ItemsPage, type ItemRow } from "./ItemsPage";
export { ItemPage } from "./ItemPage";
export { itemBody, itemToForm, emptyItemForm, shortestDecimal, qtyThousandths, qtyAtOrBelow, type ItemRecord, type ItemForm } from "./model";

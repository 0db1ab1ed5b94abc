import { serviceRialOrZero } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** One option of a modifier group; `price` is a rial amount as text ("0" for free). */
export interface ModifierOption {
  name: string;
  price: string;
  ingredients?: { itemId: EntityId; qty: string }[];
}

/** A group of options that applies to menu items (the menu set-up edits it; the hall reads it). */
export interface ModifierGroup {
  id: EntityId;
  name: string;
  minSelect: number;
  maxSelect: number;
  options: ModifierOption[];
  categoryIds?: EntityId[];
  itemIds?: EntityId[];
  isActive?: boolean;
}

/** The option's price as a big integer; an unreadable price counts as 0. */
export function optionPrice(option: Pick<ModifierOption, "price">): bigint {
  return serviceRialOrZero(option.price);
}

export {
  PayoutSourcePicker,
  EMPTY_PAYOUT,
  isPayoutComplete,
  payoutFields,
  type PayoutSource,
  type PayoutFields,
  type PayoutSourcePickerProps,
} from "./payout";
export { placeOptions, decodePlace, placeIds, type PlaceOption, type PlaceOptionsConfig, type Place } from "./places";

export { DevicesPage, MED_DEVICES_KEY, SERVICE_STATES, intervalMonths, stateText, type ServiceState, type ServicedDevice } from "./DevicesPage";

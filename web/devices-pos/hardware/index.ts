export { DeviceHardwareCard } from "./DeviceHardwareCard";

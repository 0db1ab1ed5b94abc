/** The front end's version, sent with error reports and the version check. */
export const APP_VERSION = "0.1.0";

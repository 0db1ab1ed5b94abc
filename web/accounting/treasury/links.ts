/** What a payment link's copy says, done or not. */
export const COPIED = "لینک کپی شد";
export const NOT_COPIED = "کپی نشد";

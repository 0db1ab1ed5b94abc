/**
 * The button, spinner, text box, field, card and loading state with their
 * classes joined plainly, without the class merger: for a page whose first
 * load counts (the login page). Drawn exactly as the kit's own pieces as long
 * as the page passes them no class that conflicts with theirs (a height on a
 * button, say); a page that does uses the kit's pieces.
 */

import { joinClasses } from "./join";
import { buttonPieces, cardPiece, fieldPieces, loadingPiece } from "./pieces";

const button = buttonPieces(joinClasses);
const field = fieldPieces(joinClasses);

export const Button = button.Button;
export const Spinner = button.Spinner;
export const Input = field.Input;
export const Field = field.Field;
export const Card = cardPiece(joinClasses);
export const LoadingState = loadingPiece(Spinner);

import { useState } from "react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { endSearchOnEnter } from "./index";

function SearchBox() {
  const [text, setText] = useState("");
  return <input aria-label="جستجو" value={text} onChange={(e) => setText(e.target.value)} onKeyDown={endSearchOnEnter} />;
}

describe("endSearchOnEnter", () => {
  it.each([
    ["codes each ended by Enter: the last alone", "A1{Enter}B22{Enter}C333{Enter}", "C333"],
    ["typing on without Enter runs on", "A1B2", "A1B2"],
    ["End after Enter goes back to editing the search", "A1{Enter}{End}2", "A12"],
  ])("%s", async (_name, keys, left) => {
    const user = userEvent.setup();
    render(<SearchBox />);
    await user.click(screen.getByRole("textbox"));
    await user.keyboard(keys);
    expect(screen.getByRole("textbox")).toHaveValue(left);
  });
});

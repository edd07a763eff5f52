// The bodies of Edit ▸ Find…, Replace…, Find Next and Find Previous.
import { attachCommand } from "../shell/registry";
import { useFindStore } from "./findStore";

const find = () => useFindStore.getState();
const hasQuery = () => find().query !== "";

// Opening an open bar again brings the focus back to its find field.
function openFindBar(): void {
  if (find().open) {
    const field = document.querySelector<HTMLInputElement>("[data-testid=find-bar] input[data-find-field]");
    field?.focus();
    field?.select();
    return;
  }
  find().setOpen(true);
}

export function attachFindCommands(): void {
  attachCommand("edit.find", { run: openFindBar });
  attachCommand("edit.replace", { run: openFindBar });
  attachCommand("edit.findNext", { run: () => find().next(), enabled: hasQuery });
  attachCommand("edit.findPrev", { run: () => find().prev(), enabled: hasQuery });
}

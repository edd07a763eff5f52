// Insert ▸ Table: a new grid at the caret, or, with the caret in a table, the changes to that table.
import { useState } from "react";
import { buttonClass, closeThenRun, DialogFrame, smallDialogWidth, SubmitOrCancel } from "../controls/DialogFrame";
import { DialogNumberField } from "../controls/DialogNumberField";
import { useViewStore } from "../view/viewStore";
import { useSelectionStore } from "./selection";
import { editTableCell, insertTableHtml, isTableSize, maxTableColumns, maxTableRows, type TableOperation } from "./tables";

const tableActions: [TableOperation, string, string][] = [
  ["row", "Add row", "Add a row below the current one"],
  ["column", "Add column", "Add a column after the current one"],
  ["remove-row", "Delete row", "Delete the current row"],
  ["remove-column", "Delete column", "Delete the current column"],
  ["remove-table", "Delete table", "Delete the whole table"],
];

/** The whole number a field holds, or NaN. */
function wholeNumber(text: string): number {
  return text.trim() === "" ? Number.NaN : Number(text);
}

function TableActions({ close }: { close: () => void }) {
  return (
    <>
      <p className="dialog-note mb-3">Change the table the cursor is in.</p>
      <div className="table-actions flex flex-wrap gap-2">
        {tableActions.map(([operation, label, tip]) => (
          <button key={operation} type="button" className={buttonClass} title={tip} onClick={() => closeThenRun(close, () => editTableCell(operation))}>
            {label}
          </button>
        ))}
      </div>
      <div className="dialog-buttons">
        <button type="button" className={buttonClass} onClick={close}>
          Close
        </button>
      </div>
    </>
  );
}

function NewTableForm({ close }: { close: () => void }) {
  const [rows, setRows] = useState("3");
  const [columns, setColumns] = useState("3");
  const size = [wholeNumber(rows), wholeNumber(columns)] as const;
  const valid = isTableSize(...size);
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        if (valid) closeThenRun(close, () => insertTableHtml(...size));
      }}
    >
      <p className="dialog-note mb-3">Columns follow the text direction. Click a cell to type in it.</p>
      <div className="dialog-form">
        <DialogNumberField id="tbl-rows" label="Rows" tip="1 to 20 rows" min={1} max={maxTableRows} value={rows} onChange={setRows} />
        <DialogNumberField id="tbl-cols" label="Columns" tip="1 to 10 columns" min={1} max={maxTableColumns} value={columns} onChange={setColumns} />
      </div>
      <SubmitOrCancel label="Insert" disabled={!valid} onCancel={close} />
    </form>
  );
}

export function InsertTableDialog() {
  const open = useViewStore((state) => state.tableOpen);
  return open ? <TableDialogBody /> : null;
}

function TableDialogBody() {
  // Which form shows is settled when the dialog opens: the focus in it keeps the tracked selection.
  const [inTable] = useState(() => useSelectionStore.getState().inTable);
  const close = () => useViewStore.getState().setTableOpen(false);
  return (
    <DialogFrame title={inTable ? "Table" : "Insert Table"} onClose={close} width={smallDialogWidth} testId="table-dialog" keepFocusOnClose>
      {inTable ? <TableActions close={close} /> : <NewTableForm close={close} />}
    </DialogFrame>
  );
}

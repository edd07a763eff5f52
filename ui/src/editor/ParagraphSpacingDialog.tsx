// Format ▸ Paragraph ▸ Paragraph Spacing: space before and after, start indent and first line of
// the selected paragraphs, in pixels.
import { useState } from "react";
import { closeThenRun, DialogFrame, smallDialogWidth, SubmitOrCancel } from "../controls/DialogFrame";
import { DialogNumberField } from "../controls/DialogNumberField";
import { useViewStore } from "../view/viewStore";
import { getParagraphSpacing, setParagraphSpacing, type ParagraphSpacing } from "./paragraphs";

const spacingFields: { key: keyof ParagraphSpacing; label: string; min: number; tip: string }[] = [
  { key: "before", label: "Space before", min: 0, tip: "Empty space above the paragraph" },
  { key: "after", label: "Space after", min: 0, tip: "Empty space below the paragraph" },
  { key: "indent", label: "Start indent", min: 0, tip: "Distance from the paragraph's starting edge (right side for Urdu)" },
  { key: "first", label: "First line", min: -120, tip: "Extra indent of the first line (negative = hanging)" },
];

type SpacingTexts = Record<keyof ParagraphSpacing, string>;

/** An empty field counts as 0; values out of range are clamped when they are written. */
function spacingOf(texts: SpacingTexts): ParagraphSpacing {
  const read = (text: string) => (text.trim() === "" ? 0 : Number(text));
  return { before: read(texts.before), after: read(texts.after), indent: read(texts.indent), first: read(texts.first) };
}

function SpacingForm({ close }: { close: () => void }) {
  const [texts, setTexts] = useState<SpacingTexts>(() => {
    const now = getParagraphSpacing() ?? { before: 0, after: 0, indent: 0, first: 0 };
    return { before: String(now.before), after: String(now.after), indent: String(now.indent), first: String(now.first) };
  });
  return (
    <form
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        const spacing = spacingOf(texts);
        closeThenRun(close, () => setParagraphSpacing(spacing));
      }}
    >
      <p className="dialog-note mb-3">Applies to the selected paragraphs. Values are in pixels.</p>
      <div className="dialog-form">
        {spacingFields.map(({ key, label, min, tip }) => (
          <DialogNumberField
            key={key}
            id={`sp-${key}`}
            label={label}
            tip={tip}
            min={min}
            max={240}
            unit="px"
            value={texts[key]}
            onChange={(text) => setTexts((now) => ({ ...now, [key]: text }))}
          />
        ))}
      </div>
      <SubmitOrCancel label="OK" disabled={false} onCancel={close} />
    </form>
  );
}

export function ParagraphSpacingDialog() {
  const open = useViewStore((state) => state.spacingOpen);
  if (!open) return null;
  const close = () => useViewStore.getState().setSpacingOpen(false);
  return (
    <DialogFrame title="Paragraph Spacing" onClose={close} width={smallDialogWidth} testId="spacing-dialog" keepFocusOnClose>
      <SpacingForm close={close} />
    </DialogFrame>
  );
}

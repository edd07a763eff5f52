// The number question of the custom spacing and width commands.
import { useState } from "react";
import { DialogFrame, SubmitOrCancel } from "../../controls/DialogFrame";
import { useNumberPromptStore, validNumber, type NumberRequest } from "./numberPrompt";

function NumberForm({ request, answer }: { request: NumberRequest; answer: (value: number | null) => void }) {
  const [text, setText] = useState(String(request.value));
  const value = validNumber(text, request.min, request.max);
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        if (value !== null) answer(value);
      }}
    >
      {request.hint && <p className="mb-3 text-neutral-600">{request.hint}</p>}
      <div className="mb-2 flex items-center gap-2">
        <label htmlFor="value-dialog-input">{request.label}</label>
        <input
          id="value-dialog-input"
          data-testid="value-dialog-input"
          type="number"
          autoFocus
          className="w-28 rounded border border-neutral-300 px-2 py-1"
          min={request.min}
          max={request.max}
          step={request.step}
          title={`${request.min} to ${request.max}`}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
        {request.unit && <span>{request.unit}</span>}
      </div>
      {value === null && <p className="mb-2 text-red-700">{`Enter a number from ${request.min} to ${request.max}.`}</p>}
      <SubmitOrCancel label="OK" disabled={value === null} onCancel={() => answer(null)} />
    </form>
  );
}

export function NumberPromptDialog() {
  const request = useNumberPromptStore((state) => state.pending);
  const answer = useNumberPromptStore((state) => state.answer);
  if (!request) return null;
  return (
    <DialogFrame title={request.title} onClose={() => answer(null)} closeLabel="Cancel" width="min(360px, calc(100vw - 32px))" testId="number-prompt">
      <NumberForm key={request.id} request={request} answer={answer} />
    </DialogFrame>
  );
}

// A frame's text with the assistant's suggestions marked, shown in place of the editor while the
// frame has any; a mark opens a small card to take or drop its suggestion.
import type { CSSProperties } from "react";
import { useSuggestionStore, type Suggestion } from "./suggestionStore";

interface SuggestionOverlayProps {
  text: string;
  suggestions: readonly Suggestion[];
  style: CSSProperties;
  onApply(suggestion: Suggestion): void;
}

export function SuggestionOverlay({ text, suggestions, style, onApply }: SuggestionOverlayProps) {
  const activeId = useSuggestionStore((state) => state.activeId);
  const { setActive, remove } = useSuggestionStore.getState();
  const pieces: JSX.Element[] = [];
  let at = 0;
  for (const suggestion of suggestions) {
    if (suggestion.start < at) continue;
    pieces.push(<span key={`t${at}`}>{text.slice(at, suggestion.start)}</span>);
    pieces.push(
      <mark key={suggestion.id} className="suggestion-mark" onClick={() => setActive(suggestion.id)}>
        {text.slice(suggestion.start, suggestion.end)}
        {activeId === suggestion.id && (
          <span className="suggestion-card varqel-chrome" dir="rtl">
            <span>{suggestion.reason}</span>
            <span>تجویز</span>
            <span>{suggestion.suggestion}</span>
            <button type="button" onClick={() => (onApply(suggestion), remove(suggestion.id))}>
               قبول
            </button>
            <button type="button" onClick={() => remove(suggestion.id)}>
               رد
            </button>
          </span>
        )}
      </mark>,
    );
    at = suggestion.end;
  }
  pieces.push(<span key={`t${at}`}>{text.slice(at)}</span>);
  return (
    <div className="suggestion-overlay" style={style}>
      {pieces}
    </div>
  );
}

// A help body: runs of "- " lines become one bulleted list, other lines paragraphs, and
// shortcut placeholders are filled in.
import type { ReactNode } from "react";
import { expandShortcutPlaceholders } from "./helpText";

export function HelpLines({ lines }: { lines: readonly string[] }) {
  const blocks: ReactNode[] = [];
  let bullets: string[] = [];
  const closeList = () => {
    if (bullets.length === 0) return;
    blocks.push(
      <ul key={`list-${blocks.length}`}>
        {bullets.map((item, index) => (
          <li key={index}>{item}</li>
        ))}
      </ul>,
    );
    bullets = [];
  };
  for (const line of lines) {
    const text = expandShortcutPlaceholders(line.startsWith("- ") ? line.slice(2) : line);
    if (line.startsWith("- ")) {
      bullets.push(text);
    } else {
      closeList();
      blocks.push(<p key={`p-${blocks.length}`}>{text}</p>);
    }
  }
  closeList();
  return <>{blocks}</>;
}

// Insert ▸ Symbols: one submenu per group of the symbol catalogue.
import { insertTextAtCaret } from "../editor/textFormat";
import { SymbolsIcon } from "../icons/colorIcons";
import { AppMenuItem, AppSubmenu } from "../shell/menus/menuBlocks";
import { formatKeySpec } from "../shell/shortcutKeys";
import { symbolGroups } from "./symbols";

export function SymbolsMenu() {
  return (
    <AppSubmenu label="Symbols" icon={<SymbolsIcon />} hint="Insert aerab, honorifics, punctuation and other signs at the cursor">
      {symbolGroups.map((group) => {
        const digits = group.short === "Digits";
        return (
          <AppSubmenu key={group.short} label={group.title} hint={group.hint} contentClassName={digits ? "menu-symbol-grid" : "menu-symbols"}>
            {group.items.map((symbol) => (
              <AppMenuItem
                key={symbol.text}
                onSelect={() => void insertTextAtCaret(symbol.text)}
                hint={`Insert ${symbol.name}`}
                shortcut={symbol.keys ? formatKeySpec(symbol.keys) : <span dir="rtl">{symbol.urdu}</span>}
              >
                <span className="menu-symbol-glyph" dir="rtl">
                  {symbol.glyph ?? symbol.text}
                </span>
                {!digits && <span className="menu-symbol-name"> {symbol.name}</span>}
              </AppMenuItem>
            ))}
          </AppSubmenu>
        );
      })}
    </AppSubmenu>
  );
}

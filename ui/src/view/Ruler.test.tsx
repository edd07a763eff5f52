import { act } from "react";
import { createRoot } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";
import { getPref } from "../prefs";
import { Ruler } from "./Ruler";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function renderRuler(): HTMLElement {
  const host = document.createElement("div");
  document.body.replaceChildren(host);
  act(() => createRoot(host).render(<Ruler pageWidth={794} />));
  return host.querySelector<HTMLElement>(".ruler")!;
}

function menuItem(label: string): HTMLButtonElement {
  return Array.from(document.querySelectorAll<HTMLButtonElement>(".ruler-menu-item")).find((b) => b.textContent?.endsWith(label))!;
}

describe("ruler", () => {
  beforeEach(() => localStorage.clear());

  it("counts centimetres from the right edge of an Urdu document", () => {
    const ruler = renderRuler();
    expect(ruler.title).toBe("Ruler in centimetres, counted from the right edge of the page — right-click to change");
    const zero = Array.from(ruler.querySelectorAll<HTMLElement>(".ruler-label")).find((l) => l.textContent === "0")!;
    expect(zero.parentElement!.style.left).toBe("794px");
    expect(zero.className).toContain("ruler-label--end");
    expect(ruler.querySelector(".ruler-unit")!.className).toContain("ruler-unit--left");
  });

  it("changes unit and direction from its menu and stores both", () => {
    const ruler = renderRuler();
    act(() => {
      ruler.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, clientX: 10, clientY: 10 }));
    });
    expect(Array.from(document.querySelectorAll(".ruler-menu-heading")).map((h) => h.textContent)).toEqual(["Ruler units", "Count from"]);
    expect(menuItem("Centimetres").getAttribute("aria-checked")).toBe("true");
    act(() => menuItem("Inches").click());
    expect(document.querySelector(".ruler-menu")).toBeNull();
    act(() => {
      ruler.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true }));
    });
    act(() => menuItem("Left edge (English)").click());
    expect(getPref("rulerUnit")).toBe("in");
    expect(getPref("rulerFromRight")).toBe(false);
    expect(ruler.title).toBe("Ruler in inches, counted from the left edge of the page — right-click to change");
  });

  it("closes its menu on Escape", () => {
    const ruler = renderRuler();
    act(() => {
      ruler.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true }));
    });
    act(() => {
      window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    });
    expect(document.querySelector(".ruler-menu")).toBeNull();
  });
});

import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { hideToast, showToast, ToastView, useToastStore } from "./index";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  act(() => hideToast());
  cleanup();
  vi.useRealTimers();
});

describe("toast", () => {
  it("replaces a toast shown within 4.5 s, and the second keeps its full time", () => {
    render(<ToastView />);
    act(() => showToast("first"));
    act(() => vi.advanceTimersByTime(3000));
    act(() => showToast("second", "error"));
    expect(screen.getAllByRole("status")).toHaveLength(1);
    const toast = screen.getByRole("status");
    expect(toast.textContent).toBe("second");
    expect(toast.className).toBe("app-toast app-toast--error");
    expect(toast.title).toBe("Click to close");
    expect(toast.dir).toBe("ltr");
    act(() => vi.advanceTimersByTime(4000));
    expect(screen.getByRole("status").textContent).toBe("second");
    act(() => vi.advanceTimersByTime(500));
    expect(screen.queryByRole("status")).toBeNull();
    expect(useToastStore.getState().id).toBeGreaterThanOrEqual(2);
  });

  it("closes on a click and honours a longer time", () => {
    render(<ToastView />);
    act(() => showToast("notice", "info", 9000));
    act(() => vi.advanceTimersByTime(8000));
    expect(screen.getByRole("status").className).toBe("app-toast");
    fireEvent.click(screen.getByRole("status"));
    expect(screen.queryByRole("status")).toBeNull();
  });
});

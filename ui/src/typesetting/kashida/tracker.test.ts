import { describe, expect, it } from "vitest";
import { KashidaTextTracker } from "./tracker";

describe("kashida text tracker", () => {
  it("inserts tatweels before base characters and takes exactly them out again", () => {
    const node = document.createTextNode("کتاب");
    const tracker = new KashidaTextTracker(node);
    tracker.add(1, 1);
    tracker.add(1, 1);
    tracker.add(2, 1);
    expect(node.data).toBe("کــتـاب");
    expect(tracker.position(2)).toBe(5);
    expect(tracker.expected()).toBe(node.data);
    tracker.add(2, -1);
    expect(node.data).toBe("کــتاب");
    tracker.restore();
    expect(node.data).toBe("کتاب");
    expect(tracker.changed).toBe(false);
  });

  it("leaves a node alone that was edited since", () => {
    const node = document.createTextNode("کتاب");
    const tracker = new KashidaTextTracker(node);
    tracker.add(1, 2);
    node.appendData("یں");
    tracker.restore();
    expect(node.data).toBe("کــتابیں");
  });
});

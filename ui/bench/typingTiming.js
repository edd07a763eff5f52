// Loaded into the editor's page by the typing benchmarks (Web edition and desktop program alike).
// `watch()` times each key while armed: from the key event's own time, so that a wait behind
// other work counts, to the next paint, and from the page's first handler to the start of that
// frame, the part the page itself spends on the key before it can draw.
(() => {
  const timing = { toPaint: [], handled: [], armed: false };

  timing.watch = () => {
    window.addEventListener(
      "keydown",
      (event) => {
        if (!timing.armed) return;
        const now = performance.now();
        // Events that carry no usable time of their own are timed from here.
        const start = event.timeStamp > 0 && event.timeStamp <= now && now - event.timeStamp < 1000 ? event.timeStamp : now;
        requestAnimationFrame(() => {
          timing.handled.push(performance.now() - now);
          setTimeout(() => timing.toPaint.push(performance.now() - start), 0);
        });
      },
      true,
    );
  };

  timing.reset = () => {
    timing.toPaint = [];
    timing.handled = [];
  };

  window.__typingTiming = timing;
})();

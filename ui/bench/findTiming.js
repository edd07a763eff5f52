// Loaded into the editor's page by the find benchmarks (Web edition and desktop program alike).
// `watch()` times each key typed or click made while armed: from the event's own time, so that
// a wait behind other work counts, to the change of the find bar's counter and to the next
// paint; and from the page's first handler to the counter, the part the page itself spends.
// `quiet()` waits until background work such as page flow has ended; `anchor()` times indexOf
// over the unfolded texts in the same page.
(() => {
  const timing = { toCounter: [], toPaint: [], handled: [], armed: false, pending: false, start: 0, handlerStart: 0 };

  timing.watch = () => {
    const counter = document.querySelector("[data-testid=find-counter]");
    if (!counter) throw new Error("the find bar is not open");
    const begin = (event) => {
      if (!timing.armed || timing.pending) return;
      const now = performance.now();
      // Events that carry no usable time of their own are timed from here.
      const start = event.timeStamp > 0 && event.timeStamp <= now && now - event.timeStamp < 1000 ? event.timeStamp : now;
      Object.assign(timing, { start, handlerStart: now, pending: true });
      requestAnimationFrame(() => setTimeout(() => timing.toPaint.push(performance.now() - start), 0));
    };
    window.addEventListener("keydown", begin, true);
    window.addEventListener("click", begin, true);
    new MutationObserver(() => {
      if (!timing.pending) return;
      const now = performance.now();
      timing.pending = false;
      timing.toCounter.push(now - timing.start);
      timing.handled.push(now - timing.handlerStart);
    }).observe(counter, { childList: true, characterData: true, subtree: true });
  };

  // Resolves once no task has held the page for 20 ms or more during `quietMs`, or after `limitMs`.
  timing.quiet = (quietMs = 2000, limitMs = 120000) =>
    new Promise((resolve) => {
      const begun = performance.now();
      let quietSince = begun;
      let last = begun;
      const tick = () => {
        const now = performance.now();
        if (now - last >= 20) quietSince = now;
        last = now;
        if (now - quietSince >= quietMs || now - begun >= limitMs) resolve(now - begun);
        else setTimeout(tick, 0);
      };
      setTimeout(tick, 0);
    });

  // Each query's median time over the texts, and how many places it finds. Each round repeats
  // the scan for 20 ms at least, as WebKit's clock only counts whole milliseconds.
  timing.anchor = (texts, queries, rounds = 5) =>
    queries.map((query) => {
      const times = [];
      let found = 0;
      for (let round = 0; round < rounds; round++) {
        const start = performance.now();
        let repeats = 0;
        let elapsed = 0;
        do {
          found = 0;
          for (const text of texts) for (let at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + query.length)) found++;
          repeats++;
          elapsed = performance.now() - start;
        } while (elapsed < 20);
        times.push(elapsed / repeats);
      }
      return { ms: [...times].sort((a, b) => a - b)[Math.floor(rounds / 2)], found };
    });

  window.__findTiming = timing;
})();

// A turn of the page's event loop for long work done a piece at a time: a message task, which
// lets input already waiting be handled first and, unlike a timer, adds no delay of its own.
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

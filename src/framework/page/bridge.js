// The desktop bridge. Runs first in our own pages only; `invokeKey` proves a call came
// from one of them.
"use strict";
const listeners = new Map();
let nextListenerId = 1;

// Lone surrogates would make the JSON invalid for the host; byte arrays travel as numbers.
function encodeArgument(_key, value) {
  if (typeof value === "string") return value.toWellFormed();
  if (value instanceof Uint8Array) return Array.from(value);
  if (value instanceof ArrayBuffer) return Array.from(new Uint8Array(value));
  return value;
}

// With a byte payload, `options.args` carries the call's other named arguments.
async function invoke(command, args, options) {
  const raw = args instanceof Uint8Array || args instanceof ArrayBuffer;
  const headers = {
    "Content-Type": raw ? "application/octet-stream" : "application/json",
    "Varqel-Invoke-Key": invokeKey,
  };
  if (raw && options && options.args) {
    headers["Varqel-Args"] = encodeURIComponent(JSON.stringify(options.args, encodeArgument));
  }
  const response = await fetch("ipc://localhost/" + encodeURIComponent(command), {
    method: "POST",
    body: raw ? args : JSON.stringify(args === undefined ? {} : args, encodeArgument),
    headers,
  });
  const type = response.headers.get("Content-Type") || "";
  if (type.startsWith("application/octet-stream")) return await response.arrayBuffer();
  const answer = await response.json();
  if (!response.ok) throw answer;
  return answer;
}

async function listen(event, handler) {
  const id = nextListenerId++;
  if (!listeners.has(event)) listeners.set(event, new Map());
  listeners.get(event).set(id, handler);
  try {
    await invoke("plugin:event|listen", { event, handler: id });
  } catch (error) {
    listeners.get(event).delete(id);
    throw error;
  }
  return id;
}

async function unlisten(event, id) {
  listeners.get(event)?.delete(id);
  await invoke("plugin:event|unlisten", { event, eventId: id });
}

// Called by the host with the event and its payload as arguments.
function emit(event, payload) {
  const handlers = listeners.get(event);
  if (!handlers) return false;
  for (const [id, handler] of handlers) {
    try {
      handler({ event, id, payload });
    } catch (error) {
      console.error(error);
    }
  }
  return handlers.size > 0;
}

Object.defineProperty(window, "__VARQEL__", {
  value: Object.freeze({ invoke, listen, unlisten, __emit: emit }),
  writable: false,
  configurable: false,
  enumerable: false,
});

// The desktop bridge. Runs first in our own pages only; `invokeKey` proves a call came
// from one of them.
"use strict";
const listeners = new Map();
let nextListenerId = 1;

// A font goes out with every layout call, several megabytes as JSON numbers: its text is
// made once and reused while the array still holds the same bytes.
const byteTexts = new WeakMap();
const cachedByteLength = 64 * 1024;

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

function byteArrayText(bytes) {
  if (bytes.length < cachedByteLength) return "[" + bytes.join(",") + "]";
  const cached = byteTexts.get(bytes);
  if (cached && sameBytes(cached.copy, bytes)) return cached.text;
  const text = "[" + bytes.join(",") + "]";
  byteTexts.set(bytes, { copy: bytes.slice(), text });
  return text;
}

// Lone surrogates would make the JSON invalid for the host; byte arrays travel as numbers,
// spliced in after stringifying through a marker only this call can contain.
function encodeArguments(args) {
  const marker = "\u0000" + crypto.randomUUID() + ":";
  const byteTextsOfCall = [];
  const json = JSON.stringify(args, (_key, value) => {
    if (typeof value === "string") return value.toWellFormed();
    if (value instanceof Uint8Array || value instanceof ArrayBuffer) {
      byteTextsOfCall.push(byteArrayText(value instanceof Uint8Array ? value : new Uint8Array(value)));
      return marker + (byteTextsOfCall.length - 1);
    }
    return value;
  });
  if (byteTextsOfCall.length === 0) return json;
  const quotedMarker = JSON.stringify(marker).slice(0, -1);
  return json.replace(new RegExp(quotedMarker.replace(/[\\^$.*+?()[\]{}|]/g, "\\$&") + '(\\d+)"', "g"),
    (_match, index) => byteTextsOfCall[Number(index)]);
}

// With a byte payload, `options.args` carries the call's other named arguments.
async function invoke(command, args, options) {
  const raw = args instanceof Uint8Array || args instanceof ArrayBuffer;
  const headers = {
    "Content-Type": raw ? "application/octet-stream" : "application/json",
    "Varqel-Invoke-Key": invokeKey,
  };
  if (raw && options && options.args) {
    headers["Varqel-Args"] = encodeURIComponent(encodeArguments(options.args));
  }
  const response = await fetch("ipc://localhost/" + encodeURIComponent(command), {
    method: "POST",
    body: raw ? args : encodeArguments(args === undefined ? {} : args),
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

// The desktop bridge. Runs first in our own pages only; `invokeKey` proves a call came
// from one of them.
"use strict";
const listeners = new Map();
let nextListenerId = 1;

// Byte arrays travel beside the JSON as raw binary. A large one (a font goes out with every
// layout call) is named by its content key once the host holds it, so it crosses once a run.
const keyedPartLength = 64 * 1024;
const keysTheHostHolds = new Set();
const encoder = new TextEncoder();

// Hashing a font takes longer than comparing it with a copy: an array's key is kept with a
// copy of its bytes and reused while the array still holds them.
const keysOfArrays = new WeakMap();

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  const whole = a.byteOffset % 4 === 0 && b.byteOffset % 4 === 0 ? a.length >> 2 : 0;
  const a32 = new Int32Array(a.buffer, a.byteOffset, whole);
  const b32 = new Int32Array(b.buffer, b.byteOffset, whole);
  for (let i = 0; i < whole; i++) if (a32[i] !== b32[i]) return false;
  for (let i = whole * 4; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// The key and the bytes it is the key of (a copy, so that the page changing the array
// while the call is on its way cannot make the two disagree).
async function keyedBytes(bytes) {
  if (!globalThis.crypto || !crypto.subtle) return { bytes, key: null };
  const known = keysOfArrays.get(bytes);
  if (known && sameBytes(known.bytes, bytes)) return known;
  const copy = bytes.slice();
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", copy));
  const keyed = { bytes: copy, key: Array.from(digest, byte => byte.toString(16).padStart(2, "0")).join(""), handed: null };
  keysOfArrays.set(bytes, keyed);
  return keyed;
}

// For the page: a copy of the bytes and their key, so that what it keeps under the key (the
// outlines of a font) and the bytes a call then sends are the same font for certain. The copy
// handed out is known under the same key, so sending it compares it with the bridge's own copy
// instead of copying and hashing it again; changed by the page, it is hashed afresh.
async function contentKeyed(bytes) {
  const keyed = await keyedBytes(bytes);
  if (!keyed.key) return keyed;
  if (!keyed.handed || !sameBytes(keyed.bytes, keyed.handed)) {
    keyed.handed = keyed.bytes.slice();
    keysOfArrays.set(keyed.handed, keyed);
  }
  return { bytes: keyed.handed, key: keyed.key };
}

// Lone surrogates would make the JSON invalid for the host; each byte array becomes a
// string that only this call's marker can start.
function encodeArguments(args) {
  const marker = crypto.randomUUID();
  const parts = [];
  const json = JSON.stringify(args, (_key, value) => {
    if (typeof value === "string") return value.toWellFormed();
    if (value instanceof Uint8Array || value instanceof ArrayBuffer) {
      parts.push(value instanceof Uint8Array ? value : new Uint8Array(value));
      return "\u0000" + marker + ":" + (parts.length - 1);
    }
    return value;
  });
  return { json, marker, parts };
}

// Keys are worked out once per call; `sendAll` sends every part with its bytes.
function describeParts(parts) {
  return Promise.all(parts.map(bytes => bytes.length >= keyedPartLength ? keyedBytes(bytes) : { bytes, key: null }));
}

function partsRequest(encoded, described, sendAll) {
  const text = encoder.encode(encoded.json);
  const specs = [];
  const sent = [text];
  for (const { bytes, key } of described) {
    if (key && !sendAll.has(key) && keysTheHostHolds.has(key)) {
      specs.push("=" + key);
      continue;
    }
    specs.push(key ? bytes.length + ":" + key : String(bytes.length));
    sent.push(bytes);
  }
  const body = new Uint8Array(sent.reduce((total, piece) => total + piece.length, 0));
  let at = 0;
  for (const piece of sent) {
    body.set(piece, at);
    at += piece.length;
  }
  return { body, header: encoded.marker + ";" + text.length + ";" + specs.join(",") };
}

// Large answers come as one script call with the text, under the number the call was given,
// ahead of the call's response (which then carries nothing): the call takes its
// answer as it arrives instead of waiting for the response as well, a turn of the page's loop
// that may come only after the page's own work. Other answers come in the response.
const answerByScriptType = "application/x-varqel-answer-by-script";
const callsAwaitingScript = new Map();  // call number -> the resolver of the call's answer text
// Numbers start at a random place for each load of the page, so that the answer to a call of
// the page before it was reloaded is no answer to a call of this one.
let lastCallNumber = crypto.getRandomValues(new Uint32Array(1))[0] * 1000000;

function receiveAnswer(number, text) {
  const waiting = callsAwaitingScript.get(number);
  if (!waiting) return false;
  callsAwaitingScript.delete(number);
  waiting(text);
  return true;
}

function call(command, body, headers) {
  return fetch("ipc://localhost/" + encodeURIComponent(command), {
    method: "POST",
    body,
    headers: Object.assign({ "Varqel-Invoke-Key": invokeKey }, headers),
  });
}

// Sends a call numbered for an answer by script; answers {text} when the answer came so,
// else {response}.
async function numberedCall(send) {
  const number = String(++lastCallNumber);
  const byScript = new Promise(resolve => callsAwaitingScript.set(number, resolve));
  const sent = send({ "Varqel-Call": number });
  sent.catch(() => {});  // once the answer came by script, the response no longer matters
  try {
    const first = await Promise.race([byScript.then(text => ({ text })), sent.then(response => ({ response }))]);
    if (first.text !== undefined) return first;
    const type = first.response.headers.get("Content-Type") || "";
    return type.startsWith(answerByScriptType) ? { text: await byScript } : first;
  } finally {
    callsAwaitingScript.delete(number);
  }
}

async function callWithParts(command, encoded, headers) {
  const described = await describeParts(encoded.parts);
  const sendAll = new Set();
  for (let tries = 0; ; tries++) {
    const { body, header } = partsRequest(encoded, described, sendAll);
    const response = await call(command, body,
                                Object.assign({ "Content-Type": "application/x-varqel-parts", "Varqel-Parts": header }, headers));
    // The host no longer holds a part named by its key: send it again with its bytes.
    if (response.status === 409 && tries < 3) {
      const { missing } = await response.json();
      for (const index of missing) {
        keysTheHostHolds.delete(described[index].key);
        sendAll.add(described[index].key);
      }
      continue;
    }
    for (const { key } of described) if (key) keysTheHostHolds.add(key);
    return response;
  }
}

// With a byte payload, `options.args` carries the call's other named arguments.
async function invoke(command, args, options) {
  const raw = args instanceof Uint8Array || args instanceof ArrayBuffer;
  let send;
  if (raw) {
    const headers = { "Content-Type": "application/octet-stream" };
    if (options && options.args) {
      const encoded = encodeArguments(options.args);
      if (encoded.parts.length > 0) throw new Error("A byte payload's other arguments cannot hold bytes.");
      headers["Varqel-Args"] = encodeURIComponent(encoded.json);
    }
    send = numbered => call(command, args, Object.assign(headers, numbered));
  } else {
    const encoded = encodeArguments(args === undefined ? {} : args);
    send = encoded.parts.length > 0
      ? numbered => callWithParts(command, encoded, numbered)
      : numbered => call(command, encoded.json, Object.assign({ "Content-Type": "application/json" }, numbered));
  }
  const { text, response } = await numberedCall(send);
  if (text !== undefined) return JSON.parse(text);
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
  value: Object.freeze({ invoke, contentKeyed, listen, unlisten, __emit: emit, __answer: receiveAnswer }),
  writable: false,
  configurable: false,
  enumerable: false,
});

// The editor's solver beside the page: the game's own program, started without its main (so
// no window, sound or storage), with the asset package at /assets as the page has it. Each
// message is a level's share code; each answer says whether the solver cleared it, with the
// proof, under the level's number.
"use strict";

let ready = false;
const queue = [];

self.Module = {
  noInitialRun: true,
  locateFile: (path, prefix) => prefix + ((self.flightlineNames || {})[path] || path),
  print: (text) => console.log(text),
  printErr: (text) => (/^\[info\]/.test(text) ? console.info(text) : console.warn(text)),
  onRuntimeInitialized: () => {
    ready = true;
    drain();
  },
};

function drain() {
  while (ready && queue.length > 0) {
    const { id, code } = queue.shift();
    let result;
    try {
      const ptr = Module.ccall("flightline_prove", "number", ["string"], [code]);
      result = ptr ? JSON.parse(Module.UTF8ToString(ptr)) : { error: "out of memory" };
      if (ptr) Module._free(ptr);
    } catch (err) {
      result = { error: String(err) };
    }
    self.postMessage({ id: id, result: result });
  }
}

self.onmessage = (event) => {
  queue.push(event.data);
  drain();
};

importScripts("names.js", "assets.js", "flightline.js");

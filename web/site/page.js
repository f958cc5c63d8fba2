// The page around the game: loading bar, the browser's storage for the progress (keep.js), one
// tab at a time (one-tab.js), the first tap (sound, full screen), the back gesture, and
// window.flightline for scripts.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");
  const DATA_DIR = "/data";

  let started;
  const ready = new Promise((resolve, reject) => { started = { resolve, reject }; });

  // --- The progress: /data lives in IndexedDB (keep.js); one tab at a time plays with it
  // (one-tab.js). Another tab that takes over stops this one's frames and writes.
  // The player hears of it in the game when the browser will not keep the progress (once the
  // game runs: a read that failed is found before it starts).
  const keeper = window.flightlineKeeper(DATA_DIR, (unread) => ready.then(() =>
    Module.ccall("flightline_progress_not_kept", null, ["number"], [unread ? 1 : 0]), () => {}));
  const sound = window.flightlineSound();
  const elsewhere = document.getElementById("elsewhere");
  const elsewhereText = document.getElementById("elsewhere-text");
  const elsewhereButton = document.getElementById("elsewhere-button");
  const oneTab = window.flightlineOneTab({
    show: function (text, button, onPress) {
      elsewhereText.textContent = text;
      elsewhereButton.hidden = !button;
      elsewhereButton.textContent = button || "";
      elsewhereButton.onclick = onPress ? () => { elsewhereButton.onclick = null; onPress(); } : null;
      elsewhere.hidden = false;
    },
    hide: function () { elsewhere.hidden = true; },
  });
  let handedOver = false;
  let shown = false;  // the game's first frame is drawn
  let musicAsked = null, musicArrived = false;  // musicAsked: called once the music is mounted
  function handOver() {
    handedOver = true;
    const audio = sound.context();
    if (audio && audio.state === "running") audio.suspend().catch(() => {});
    return keeper.stop();
  }

  function showCover(text, progress) {
    cover.hidden = false;
    message.textContent = text;
    if (progress !== undefined) fill.style.width = Math.round(progress * 100) + "%";
  }

  // --- Frame timing: how long each frame of the game takes in the page.
  const frameMs = [];
  let frameStart = 0;

  window.Module = {
    canvas: canvas,
    // The large files go by names that hold their hash (names.js, written by the build).
    locateFile: (path, prefix) => prefix + ((self.flightlineNames || {})[path] || path),
    preRun: [function () {
      FS.mkdir(DATA_DIR);
      FS.mount(IDBFS, {}, DATA_DIR);
      addRunDependency("flightline-progress");
      oneTab.claim(handOver).then(() => keeper.load())
        .then(() => removeRunDependency("flightline-progress"));
    }],
    // "Downloading data... (loaded/total)" from the asset package (the music's, fetched once
    // the game shows, has no bar).
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && !shown) showCover("Loading…", Number(m[1]) / Math.max(1, Number(m[2])));
    },
    // The music's package holds a run dependency while it comes; none left once it is mounted.
    monitorRunDependencies: function (left) {
      if (musicAsked && left === 0 && !musicArrived) {
        musicArrived = true;
        Module.ccall("flightline_assets_arrived", null, [], []);
        musicAsked();
      }
    },
    onRuntimeInitialized: function () { showCover("Starting…", 1); },
    onFilesWritten: () => keeper.written(),
    // A tab that was taken over draws no more frames (false skips the frame), nor does a
    // phone held on its side.
    preMainLoop: function () {
      if (handedOver || turned) return false;
      frameStart = performance.now();
      return true;
    },
    postMainLoop: function () {
      if (frameStart === 0) return;
      frameMs.push(performance.now() - frameStart);
      if (frameMs.length > 600) frameMs.shift();
      if (!cover.hidden && frameMs.length === 1) {
        cover.hidden = true;
        shown = true;
        started.resolve();
      }
    },
    onGameEnded: function () {
      showCover("Thanks for playing. Tap to play again.");
      cover.addEventListener("pointerup", () => location.reload(), { once: true });
    },
    onGameFailed: function (why) {
      showCover("Flightline cannot start: " + why);
      started.reject(new Error(why));
    },
    onAbort: function (what) {
      showCover("Flightline stopped: " + what);
      started.reject(new Error(String(what)));
    },
    print: (text) => console.log(text),
    // The engine writes every log line to stderr; its info lines are information.
    printErr: (text) => (/^\[info\]/.test(text) ? console.info(text) : console.warn(text)),
    // The game's output (sound.js): an AudioWorklet fed ahead.
    sound: sound,
    // The editor's solver: on the worker, one level at a time, answered by the level's number.
    proveLevel: (id, code) => solver.prove(id, code),
    // SHARE: the code goes to the system clipboard, and on a phone the share sheet offers it.
    writeClipboard: (text) => clipboard.write(text),
    // PASTE CODE: the system clipboard, read after the tap; a field to paste into where the
    // browser refuses.
    readClipboard: () => clipboard.read(),
  };

  // --- The solver beside the page (prove-worker.js): the same program, started without its
  // main, so a proof of up to 20 s never stops the page's frames.
  const solver = (function () {
    let worker = null;
    const answer = (id, result) =>
      Module.ccall("flightline_proved", null, ["number", "string"], [id, JSON.stringify(result)]);
    const waiting = new Set();
    function start() {
      worker = new Worker("prove-worker.js");
      worker.onmessage = (event) => {
        waiting.delete(event.data.id);
        answer(event.data.id, event.data.result);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        const why = event.message || "the solver stopped";
        for (const id of waiting) answer(id, { error: why });
        waiting.clear();
        worker.terminate();
        worker = null;  // the next proof starts a new one
      };
    }
    return {
      prove: function (id, code) {
        if (!worker) start();
        waiting.add(id);
        worker.postMessage({ id: id, code: code });
      },
    };
  })();

  // --- The system clipboard.
  const pasteBox = document.getElementById("paste");
  const pasteText = document.getElementById("paste-text");
  const clipboard = {
    write: function (text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch((err) =>
          console.info("flightline: the system clipboard refused the code: " + err));
      }
      if (navigator.share && window.matchMedia("(pointer: coarse)").matches) {
        navigator.share({ title: "Flightline level", text: text }).catch(() => {});
      }
    },
    read: function () {
      const give = (text) => Module.ccall("flightline_clipboard_text", null, ["string"], [String(text)]);
      const ask = () => {
        pasteText.value = "";
        pasteBox.hidden = false;
        pasteText.focus();
        pasteBox.onsubmit = (event) => {
          event.preventDefault();
          pasteBox.hidden = true;
          give(pasteText.value.trim());
        };
        document.getElementById("paste-cancel").onclick = () => {
          pasteBox.hidden = true;
          give("");
        };
      };
      if (!navigator.clipboard || !navigator.clipboard.readText) return ask();
      navigator.clipboard.readText().then((text) => give(text), ask);
    },
  };

  // --- The canvas follows its box, in device pixels: a change of the safe area (a notch, a
  // turn with another tab in front) moves the box without resizing the window, so the box
  // itself is watched and the game told as a window resize would (SDL sizes the canvas to its
  // box times the device pixel ratio).
  if (window.ResizeObserver) {
    let last = "";
    const fit = new ResizeObserver((entries) => {
      const e = entries[entries.length - 1];
      const box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      const size = box ? `${box.inlineSize}x${box.blockSize}`
        : `${e.contentRect.width}x${e.contentRect.height}@${window.devicePixelRatio}`;
      if (size === last) return;
      last = size;
      window.dispatchEvent(new Event("resize"));
    });
    try {
      fit.observe(canvas, { box: "device-pixel-content-box" });
    } catch (err) {
      fit.observe(canvas);
    }
  }

  // --- A phone turned on its side: the game is portrait, so it pauses under a card until the
  // phone is upright again. A desktop browser's wide window keeps the letterboxed game.
  const turnCard = document.getElementById("turn");
  const phone = window.matchMedia("(pointer: coarse) and (hover: none)");
  const wide = window.matchMedia("(orientation: landscape)");
  let turned = false;
  let turnedAudio = false;
  function checkTurn() {
    const now = phone.matches && wide.matches;
    if (now === turned) return;
    turned = now;
    turnCard.hidden = !turned;
    const audio = sound.context();
    if (turned && audio && audio.state === "running") {
      turnedAudio = true;
      audio.suspend().catch(() => {});
    } else if (!turned && turnedAudio && audio && !handedOver) {
      turnedAudio = false;
      audio.resume().catch(() => {});
    }
  }
  for (const query of [phone, wide]) query.addEventListener("change", checkTurn);
  window.addEventListener("resize", checkTurn);
  checkTurn();

  // --- The first tap: sound may start now (browsers hold it until a gesture; the music asked
  // for at start-up is waiting in the mixer), and on a phone the game takes the whole screen.
  // A touch counts as a gesture when the finger lifts, a mouse button when it goes down.
  let askedFullScreen = false;
  function gesture(event) {
    const audio = sound.context();
    if (audio && audio.state !== "running") audio.resume().catch(() => {});
    if (event.pointerType === "touch" && !askedFullScreen && document.fullscreenEnabled &&
        !document.fullscreenElement) {
      askedFullScreen = true;
      document.documentElement.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock
          ? screen.orientation.lock("portrait").catch(() => {}) : undefined)
        .catch(() => {});
    }
  }
  for (const type of ["pointerup", "pointerdown", "keydown"]) {
    window.addEventListener(type, gesture, { capture: true });
  }

  // --- The browser's back gesture is the game's back key; the page stays.
  history.replaceState({ flightline: "base" }, "");
  history.pushState({ flightline: "game" }, "");
  window.addEventListener("popstate", () => {
    if (Module._flightline_back) Module._flightline_back();
    history.pushState({ flightline: "game" }, "");
  });

  // Leaving the page: whatever is not written yet goes over now, and the sound holds (the
  // browser stops the game's frames while the page is hidden; the music would play on).
  let heldAudio = false;
  window.addEventListener("pagehide", () => keeper.flush());
  document.addEventListener("visibilitychange", () => {
    const audio = sound.context();
    if (document.visibilityState === "hidden") {
      keeper.flush();
      if (audio && audio.state === "running") {
        heldAudio = true;
        audio.suspend().catch(() => {});
      }
    } else if (heldAudio && audio && !handedOver) {
      heldAudio = false;
      audio.resume().catch(() => {});
    }
  });

  // --- Scripts: the automation language, as --console takes it.
  window.flightline = {
    ready: ready,
    // Carries out the lines; resolves with what they printed (state lines are JSON), rejects
    // with the first refused line or failed command.
    run: function (text) {
      return ready.then(() => {
        if (handedOver) throw new Error("Flightline was taken over by another tab");
        const ptr = Module.ccall("flightline_run", "number", ["string"], [String(text)]);
        if (!ptr) throw new Error("flightline: out of memory");
        const answer = JSON.parse(Module.UTF8ToString(ptr));
        Module._free(ptr);
        if (!answer.ok) {
          const error = new Error(answer.error);
          error.printed = answer.printed;
          throw error;
        }
        return answer.printed;
      });
    },
    // Where a finger would touch a widget ("btn_start"), the launcher ("launcher") or a world
    // point ("10 4.5"): {x, y} in CSS pixels of the page, and a widget's {width, height}.
    locate: function (what) {
      return ready.then(() => {
        const ptr = Module.ccall("flightline_locate", "number", ["string"], [String(what)]);
        if (!ptr) throw new Error("flightline: out of memory");
        const answer = JSON.parse(Module.UTF8ToString(ptr));
        Module._free(ptr);
        if (!answer.ok) throw new Error(answer.error);
        const box = canvas.getBoundingClientRect();
        return { x: box.left + answer.x, y: box.top + answer.y, width: answer.width,
          height: answer.height };
      });
    },
    // Resolves once everything written so far is in the browser's storage (IndexedDB said so).
    saved: function () { return keeper.saved(); },
    // Whether this tab plays with the progress (false while another tab has it).
    playing: function () { return oneTab.playing(); },
    // How the page keeps to one tab: "locks" (Web Locks), "channel" (BroadcastChannel alone) or
    // "none".
    oneTab: oneTab.way,
    // The sound's lead and the gaps it had ({lead, leadMs, gaps, dryMs, longestGapMs, state}).
    sound: function () { return sound.measured(); },
    // Milliseconds each of the last frames took (at most 600).
    frameTimes: function () { return frameMs.slice(); },
  };

  // The music comes once the game shows: the start menu need not wait for its 680 KB, and the
  // game starts the track when it is mounted (flightline_assets_arrived). On a later visit the
  // offline copy has it at once.
  const musicMounted = ready.then(() => new Promise((resolve) => {
    const script = document.createElement("script");
    script.src = "music.js";
    // Run, it holds a run dependency until its package is mounted.
    script.onload = () => { musicAsked = resolve; };
    script.onerror = () => {
      console.warn("flightline: the music could not be fetched");
      resolve();
    };
    document.body.appendChild(script);
    setTimeout(resolve, 30000);  // a package that never comes keeps no offline copy from starting
  }));

  // The offline copy is made once the game and its music are there: its worker fetches the
  // whole site, which on a first visit would otherwise race the page's own download of the same
  // files (after it, the browser's cache has them).
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    musicMounted.then(() => navigator.serviceWorker.register("sw.js")).catch((err) =>
      console.warn("flightline: plays online only (no offline copy): " + err));
  }
})();

// One tab plays at a time: the progress in the browser's storage is one copy, and two tabs
// writing it would each undo the other's clears. The tab that holds the lock plays; another
// shows that Flightline is open elsewhere and takes over only when the player asks, once the
// first has written everything and let go.
//
// The lock is the Web Locks API's; the ask and the answer go over a BroadcastChannel. Without
// Web Locks the channel alone hands over (a tab asks who plays; the one that does answers).
// Without either, every tab plays, as two windows always could.
"use strict";

window.flightlineOneTab = function (ui) {
  const NAME = "flightline-progress";
  const TAKE_OVER = "flightline-take-over";  // sessionStorage: take over as soon as the page loads
  const ASK_MS = 300;  // how long a tab without Web Locks waits for a playing tab to answer
  const locks = navigator.locks && typeof navigator.locks.request === "function" ? navigator.locks : null;
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(NAME) : null;
  let playing = false, letGo = null, askedToGo = null, handing = false;

  // The player asked this tab to take over (now, or before the reload that brought it here).
  function wantsNow() {
    try {
      if (sessionStorage.getItem(TAKE_OVER) !== "1") return false;
      sessionStorage.removeItem(TAKE_OVER);
      return true;
    } catch { return false; }
  }

  function startPlaying() {
    playing = true;
    ui.hide();
  }

  // Another tab asks: write everything, stop, let go, say so.
  async function handOver() {
    if (!playing || handing) return;
    handing = true;
    await askedToGo();
    playing = false;
    if (letGo) letGo();
    if (channel) channel.postMessage({ type: "gone" });
    ui.show("Flightline was taken over by another tab.", "Play here", () => {
      try { sessionStorage.setItem(TAKE_OVER, "1"); } catch { /* the other tab asks again */ }
      location.reload();
    });
  }

  if (channel) {
    channel.onmessage = (event) => {
      const m = event.data || {};
      if (m.type === "let-go") handOver();
      else if (m.type === "who" && playing) channel.postMessage({ type: "here" });
    };
  }

  // With Web Locks: the lock while this tab lives, or until it lets go.
  function hold() {
    startPlaying();
    return new Promise((resolve) => { letGo = resolve; });
  }
  function claimWithLocks(resolve) {
    const takeOver = () => {
      ui.show("Waiting for the other tab to save…");
      // Granted once the tab that holds it lets go (at once when it has gone).
      locks.request(NAME, () => { resolve(); return hold(); });
      if (channel) channel.postMessage({ type: "let-go" });
    };
    if (wantsNow()) return takeOver();
    locks.request(NAME, { ifAvailable: true }, (lock) => {
      if (!lock) {
        ui.show("Flightline is open in another tab.", "Play here", takeOver);
        return undefined;
      }
      resolve();
      return hold();
    });
  }

  // With the channel alone: a playing tab answers "here" (while it saves too, until it is gone).
  function askWho(then) {
    let answered = false;
    const here = (event) => { if (event.data && event.data.type === "here") answered = true; };
    channel.addEventListener("message", here);
    channel.postMessage({ type: "who" });
    setTimeout(() => {
      channel.removeEventListener("message", here);
      then(answered);
    }, ASK_MS);
  }
  function claimWithChannel(resolve) {
    let done = false;
    const play = () => {
      if (done) return;
      done = true;
      startPlaying();
      resolve();
    };
    const takeOver = () => {
      ui.show("Waiting for the other tab to save…");
      const gone = (event) => {
        if (!event.data || event.data.type !== "gone") return;
        channel.removeEventListener("message", gone);
        play();
      };
      channel.addEventListener("message", gone);
      channel.postMessage({ type: "let-go" });
      // A tab that went away without a word answers nothing either.
      const again = () => askWho((answered) => {
        if (done) return;
        if (!answered) { channel.removeEventListener("message", gone); play(); }
        else setTimeout(again, 1000);
      });
      setTimeout(again, 1000);
    };
    if (wantsNow()) return takeOver();
    askWho((answered) => {
      if (answered) ui.show("Flightline is open in another tab.", "Play here", takeOver);
      else play();
    });
  }

  return {
    // How this page keeps to one tab: "locks", "channel" or "none".
    way: locks ? "locks" : channel ? "channel" : "none",
    // Resolves once this tab may read and write the progress. `beforeLetGo` runs when another
    // tab takes over; it resolves once everything is written and the game has stopped.
    claim: function (beforeLetGo) {
      askedToGo = beforeLetGo;
      return new Promise((resolve) => {
        if (locks) claimWithLocks(resolve);
        else if (channel) claimWithChannel(resolve);
        else { startPlaying(); resolve(); }
      });
    },
    playing: () => playing,
  };
};

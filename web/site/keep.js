// The progress in the browser's storage. The game's data folder is a copy in memory (emscripten's
// IDBFS); every write of the game goes over to IndexedDB in the same task as the write, as one
// transaction, so a reload or a closed tab right after the frame that wrote it finds it there.
// A transaction is whole or not there at all: a tab closed in the middle of one leaves the state
// before it. A save counts as done once IndexedDB says the transaction is complete.
"use strict";

// `notKept(unread)` is called when the browser gives back nothing (unread: true) or refuses a
// save, once for each new reason.
window.flightlineKeeper = function (dir, notKept) {
  const RETRY_MS = 2000;  // while the browser refuses to keep the progress
  let db = null;          // IDBFS's connection to the folder's database, once it has been read
  let kept = null;        // what the database holds: path -> {node, time, size}; null: unknown
  const inFlight = [];    // what each transaction not yet complete writes, oldest first
  let queued = false, retry = null, stopped = false, error = "not read yet", toldError = null;
  let waiters = [];

  // The folder as it is now: each entry's node (a replaced file is a new node), time and size.
  function snapshot() {
    const entries = new Map();
    IDBFS.getLocalSet({ mountpoint: dir }, (err, local) => {
      if (err) throw err;
      for (const path of Object.keys(local.entries)) {
        const node = FS.lookupPath(path).node;
        entries.set(path, { node, time: local.entries[path].timestamp.getTime(), size: node.usedBytes });
      }
    });
    return entries;
  }
  const same = (a, b) => !!a && !!b && a.node === b.node && a.time === b.time && a.size === b.size;

  function settle() {
    if (queued || inFlight.length > 0) return;
    const done = waiters;
    waiters = [];
    for (const w of done) w(error);
  }

  function failed(why) {
    error = String(why);
    if (error !== toldError) {
      toldError = error;
      console.error("flightline: cannot keep the progress in this browser: " + error);
      if (notKept) notKept(false);
    }
    if (!retry && !stopped) retry = setTimeout(() => { retry = null; flush(); }, RETRY_MS);
    settle();
  }

  // Writes whatever differs from what the database holds, now. A transaction still running
  // when this one starts is counted as not there: what it writes is written again, so a
  // transaction that fails is made good by the next one.
  function flush() {
    queued = false;
    // Not read (yet, or the read failed: the session plays from memory and writes nothing,
    // so the progress it could not read is never written over).
    if (stopped || !kept) return settle();
    let local;
    try { local = snapshot(); } catch (e) { return failed(e); }
    const puts = [...local.keys()].filter((p) => !same(kept.get(p), local.get(p))).sort();
    const gone = new Set([...kept.keys()].filter((p) => !local.has(p)));
    for (const written of inFlight) for (const p of written.keys()) if (!local.has(p)) gone.add(p);
    if (puts.length === 0 && gone.size === 0) {
      if (inFlight.length === 0) error = null;
      return settle();
    }
    let tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite", { durability: "strict" });
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      for (const path of puts) {
        IDBFS.loadLocalEntry(path, (err, entry) => {
          if (err) throw err;
          store.put(entry, path);
        });
      }
      // Files before the folders they were in.
      for (const path of [...gone].sort().reverse()) store.delete(path);
    } catch (e) {
      if (tx) try { tx.abort(); } catch { /* already over */ }
      return failed(e);
    }
    inFlight.push(local);
    const over = () => inFlight.splice(inFlight.indexOf(local), 1);
    tx.oncomplete = () => {
      over();
      kept = local;
      if (inFlight.length === 0) error = null;
      settle();
    };
    tx.onabort = () => {
      over();
      failed(tx.error || "the transaction was abandoned");
    };
    // Everything is asked for: the browser need not wait for this task to end to commit.
    if (tx.commit) tx.commit();
  }

  return {
    // Reads the folder from the database into memory (before the game starts).
    load: function () {
      return new Promise((resolve) => {
        FS.syncfs(true, (err) => {
          if (!err) IDBFS.getDB(dir, (e, opened) => { db = opened; err = e; });
          if (err) {
            error = "cannot read the progress kept in this browser: " + err;
            console.error("flightline: " + error + " (it is not saved either)");
            if (notKept) notKept(true);
          } else {
            kept = snapshot();
            error = null;
          }
          resolve();
        });
      });
    },
    // The game replaced files of the folder: over they go once the code that wrote them
    // returns (the frame's writes, all of them, in one transaction).
    written: function () {
      if (queued || stopped || !kept) return;
      queued = true;
      queueMicrotask(flush);
    },
    // Writes what is not written yet, now (the page is being hidden or left).
    flush: function () {
      if (retry) { clearTimeout(retry); retry = null; }
      flush();
    },
    // Resolves once everything written so far is in the database; rejects with the reason
    // when the browser refused the last try.
    saved: function () {
      return new Promise((resolve, reject) => {
        waiters.push((err) => (err ? reject(new Error(err)) : resolve()));
        settle();
      });
    },
    // Writes what is left and then nothing more (another tab takes the progress over); resolves
    // once the last transaction is over, with the reason when it failed.
    stop: function () {
      this.flush();
      stopped = true;
      if (retry) { clearTimeout(retry); retry = null; }
      return new Promise((resolve) => { waiters.push(resolve); settle(); });
    },
  };
};

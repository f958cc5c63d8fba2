// The game's output on the browser's audio thread: plays the blocks the page mixed ahead, in
// order, and counts the gaps where the queue ran dry (not while the game holds its sound).
"use strict";

class FlightlineOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.offset = 0;      // frames of the first block already played
    this.played = 0;      // frames played since the start
    this.gaps = 0;        // times the queue ran dry
    this.dryQuanta = 0;   // render quanta played as silence for want of samples
    this.longest = 0;     // the longest gap, in quanta
    this.run = 0;         // quanta of the gap under way
    this.fed = false;     // nothing is missing before the first block
    this.held = false;
    this.since = 0;
    this.port.onmessage = (event) => {
      const m = event.data;
      if (m.samples) {
        this.queue.push(m.samples);
        this.fed = true;
      }
      if (m.hold !== undefined) this.held = m.hold;
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    const n = left.length;
    let i = 0;
    while (i < n && this.queue.length > 0) {
      const block = this.queue[0];
      const frames = block.length / 2;
      const take = Math.min(n - i, frames - this.offset);
      for (let k = 0; k < take; k++) {
        left[i + k] = block[2 * (this.offset + k)];
        right[i + k] = block[2 * (this.offset + k) + 1];
      }
      i += take;
      this.offset += take;
      this.played += take;
      if (this.offset >= frames) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    if (i < n) {
      left.fill(0, i);
      if (right !== left) right.fill(0, i);
      if (this.fed && !this.held) {
        if (this.run === 0) this.gaps++;
        this.run++;
        this.dryQuanta++;
        this.longest = Math.max(this.longest, this.run);
      }
    } else {
      this.run = 0;
    }
    if (++this.since >= 8) {
      this.since = 0;
      this.port.postMessage({ played: this.played, time: currentTime, gaps: this.gaps,
        dryQuanta: this.dryQuanta, longest: this.longest });
    }
    return true;
  }
}

registerProcessor("flightline-output", FlightlineOutput);

// The game's sound in the page: one AudioContext and the worklet (sound-worklet.js) that plays
// what the game mixes ahead. The game asks each frame how much to mix (wanted) to keep its lead
// queued; the lead grows by half each time the queue ran dry (a long frame) and shrinks back a
// tenth after every 10 s without a gap. The context starts held by the browser until the
// player's first gesture (page.js resumes it).
"use strict";

window.flightlineSound = function () {
  let context = null, node = null;
  let rate = 48000, channels = 2, lead = 0, first = 0, most = 0;
  let pushed = 0;                               // frames sent to the worklet
  let report = { played: 0, time: 0, gaps: 0, dryQuanta: 0, longest: 0 };
  let calmSince = 0;                            // context time of the last gap (or the start)
  let held = false;

  function queued() {
    if (!context) return 0;
    // Played since the worklet last said, at the context's clock, never past what was sent.
    const since = Math.max(0, context.currentTime - report.time) * rate;
    return Math.max(0, pushed - Math.min(pushed, report.played + since));
  }

  return {
    open: function (sampleRate, outputChannels, firstLead, mostLead) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || !window.AudioWorkletNode) return false;
      rate = sampleRate;
      channels = outputChannels;
      lead = first = firstLead;
      most = mostLead;
      try {
        context = new Context({ sampleRate: rate, latencyHint: "interactive" });
      } catch (err) {
        context = new Context();
        rate = context.sampleRate;
      }
      context.audioWorklet.addModule("sound-worklet.js").then(() => {
        node = new AudioWorkletNode(context, "flightline-output",
          { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels] });
        node.port.onmessage = (event) => {
          const m = event.data;
          if (m.gaps > report.gaps) {
            lead = Math.min(most, Math.round(lead * 1.5));
            calmSince = m.time;
          } else if (m.time - calmSince > 10 && lead > first) {
            lead = Math.max(first, Math.round(lead * 0.9));
            calmSince = m.time;
          }
          report = m;
        };
        node.connect(context.destination);
      }).catch((err) => console.warn("flightline: no sound: " + err));
      return true;
    },
    context: () => context,
    // Frames to mix now to keep the lead queued (none before the worklet is there, none while
    // the browser holds the context: the voices wait where they are).
    wanted: function () {
      if (!node || held || context.state !== "running" && pushed > 0) return 0;
      return Math.max(0, Math.floor(lead - queued()));
    },
    push: function (samples, frames) {
      if (!node) return;
      pushed += frames;
      node.port.postMessage({ samples: samples }, [samples.buffer]);
    },
    hold: function (on) {
      held = on;
      if (node) node.port.postMessage({ hold: on });
    },
    // What a test reads: the lead now, what has played, the gaps and how long the longest was.
    measured: function () {
      return { lead: lead, leadMs: lead * 1000 / rate, playedMs: report.played * 1000 / rate,
        gaps: report.gaps,
        dryMs: report.dryQuanta * 128 * 1000 / rate, longestGapMs: report.longest * 128 * 1000 / rate,
        state: context ? context.state : "none" };
    },
  };
};

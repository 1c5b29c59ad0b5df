// Runs before the game starts: the data folder /data lives in IndexedDB. It is read back before
// main() opens the preferences, and Module.dodareSync copies it out again (after each committed
// write, and when the page is hidden or closed). A copy that is asked for while one runs follows
// it, so the last write is always copied.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("dodare-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("dodare: the stored progress could not be read: " + err);
    removeRunDependency("dodare-data");
  });
});

Module.dodareStorage = { busy: false, again: false, saved: 0, failed: 0, lastMs: 0, longestMs: 0 };
Module.dodareSync = function (why) {
  var s = Module.dodareStorage;
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  var started = performance.now();
  FS.syncfs(false, function (err) {
    s.busy = false;
    s.lastMs = performance.now() - started;
    s.longestMs = Math.max(s.longestMs, s.lastMs);
    if (err) {
      s.failed++;
      console.warn("dodare: progress not copied to the browser's storage (" + why + "): " + err);
    } else {
      s.saved++;
    }
    if (s.again) {
      s.again = false;
      Module.dodareSync("again");
    }
  });
};
if (typeof window !== "undefined") {
  window.addEventListener("pagehide", function () {
    Module.dodareSync("pagehide");
  });
}

// Where an object of the interface is on the page, in CSS pixels ({x, y, width, height}), or null.
Module.dodareLocate = function (path) {
  if (!Module.calledRun) return null;
  var text = Module.ccall("dodare_locate", "string", ["string"], [path]);
  if (!text) return null;
  var n = text.split(" ").map(Number);
  var scale = Module.canvas.width / Module.canvas.clientWidth;
  return { x: n[0] / scale, y: n[1] / scale, width: n[2] / scale, height: n[3] / scale };
};

// Runs one line of a dodare-sim script between frames ("dump", "inspect <path>"); its events go
// to the console with the rest of the event log. Returns 0, or 2 after a bad line.
Module.dodareCommand = function (line) {
  return Module.ccall("dodare_command", "number", ["string"], [line]);
};

// The frame time the game has run so far, in seconds (what a dodare-sim script's "wait" counts).
Module.dodareElapsed = function () {
  return Module.calledRun ? Module.ccall("dodare_elapsed", "number", [], []) : 0;
};

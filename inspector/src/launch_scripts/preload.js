// Loaded first into every Node.js process of a program the tool runs (NODE_OPTIONS --require).
// It opens the process's inspector on a port the system picks, tells the tool where, and holds
// the process before its first statement until its frontend lets it run. Anything unexpected
// leaves the process running as if the tool were not there.
(() => {
  'use strict';
  const channel = process.env.TAVRIK_INSPECTOR_CHANNEL;
  if (!channel) return;
  // Other runtimes read NODE_OPTIONS too; their inspectors are not opened this way.
  if (process.versions.deno || process.versions.bun) return;
  let inspector;
  let fs;
  try {
    // Worker threads come through their process's session.
    if (!require('worker_threads').isMainThread) return;
    inspector = require('inspector');
    fs = require('fs');
  } catch {
    return;
  }
  const script = typeof process.argv[1] === 'string' ? process.argv[1] : '';
  let pattern;
  try {
    pattern = new RegExp(process.env.TAVRIK_INSPECTOR_ATTACH || '',
                         process.platform === 'win32' ? 'i' : '');
  } catch {
    return;
  }
  if (!pattern.test(script)) return;

  const openedHere = !inspector.url();
  try {
    if (openedHere) inspector.open(0, '127.0.0.1', false);
  } catch {
    return;
  }
  const url = inspector.url();
  if (!url) return;
  const giveUp = () => {
    if (openedHere) inspector.close();
  };

  // One line of at most 4096 bytes: a pipe writes that much whole, never mixed with the report
  // of another process. Arguments that do not fit are left out from the end.
  const report = { pid: process.pid, ppid: process.ppid, script, args: process.argv.slice(2), url };
  let line = JSON.stringify(report) + '\n';
  while (Buffer.byteLength(line) > 4096 && report.args.length > 0) {
    report.args.pop();
    line = JSON.stringify(report) + '\n';
  }
  if (Buffer.byteLength(line) > 4096) return giveUp();

  const pause = new Int32Array(new SharedArrayBuffer(4));
  const deadline = Date.now() + 5000;
  let fd = -1;
  try {
    for (;;) {
      try {
        fd = process.platform === 'win32'
          ? fs.openSync(channel, 'w')
          : fs.openSync(channel, fs.constants.O_WRONLY | fs.constants.O_NONBLOCK);
        const bytes = Buffer.from(line);
        if (fs.writeSync(fd, bytes) !== bytes.length) return giveUp();
        break;
      } catch (error) {
        // A busy pipe (Windows) or a full one (POSIX) is waited for; nothing else is.
        if ((error.code !== 'EBUSY' && error.code !== 'EAGAIN') || Date.now() > deadline) {
          return giveUp();
        }
        if (fd >= 0) {
          fs.closeSync(fd);
          fd = -1;
        }
        Atomics.wait(pause, 0, 0, 5);
      }
    }
  } finally {
    if (fd >= 0) fs.closeSync(fd);
  }
  if (openedHere) inspector.waitForDebugger();
})();

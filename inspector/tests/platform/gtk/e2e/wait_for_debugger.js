// Preloaded with -r: holds the script until a debugger has attached and told it to run, as
// --inspect-wait does on the Node.js versions that have it (18 has not). Workers load it too;
// they are held by the window's own session, and a second wait would hold them for good.
if (require('worker_threads').isMainThread) require('inspector').waitForDebugger();

// A worker's frontend has no WebSocket of its own: its page is opened without one, and talks to
// the window that holds it. The frontend does so by itself when its host object is not in hosted
// mode as it picks its connection; the stand-in host object it makes for a plain page is, so this
// says otherwise to that one question (asked from the SDK's module) and gives the host object the
// window's way to send as it is made. Everywhere else the page stays in hosted mode, as the main
// target's page is: out of it, the frontend asks the host for native context menus (which the
// stand-in refuses with an exception) and offers folders it cannot add. Messages for the frontend
// come back through InspectorFrontendAPI.dispatchMessage, which the window calls.
(() => {
  const send = (message) => {
    {{post_message}};
  };
  let host;
  Object.defineProperty(globalThis, 'InspectorFrontendHost', {
    configurable: true,
    enumerable: true,
    get() {
      return host;
    },
    set(value) {
      host = value;
      if (value !== null && typeof value === 'object') {
        const hosted = value.isHostedMode.bind(value);
        value.isHostedMode = () => {
          // The caller's frame is the second line of the stack in WebKit, the third in Chromium.
          const frames = String(new Error().stack).split('\n').slice(0, 3).join('\n');
          return frames.includes('/core/sdk/sdk.js') ? false : hosted();
        };
        value.sendMessageToBackend = (message) => send(String(message));
      }
    },
  });
})();

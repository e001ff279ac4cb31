// A worker's frontend has no WebSocket of its own: its page is opened without one, and talks to
// the window that holds it. The frontend does so by itself when its host object is not in hosted
// mode; the stand-in host object it makes for a plain page is, so this turns the mode off and gives
// it the window's way to send as the page's host object is made. Messages for the frontend come
// back through InspectorFrontendAPI.dispatchMessage, which the window calls.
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
        value.isHostedMode = () => false;
        value.sendMessageToBackend = (message) => send(String(message));
      }
    },
  });
})();

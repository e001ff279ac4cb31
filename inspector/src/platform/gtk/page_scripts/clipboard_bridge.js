// WebKit lets a page write the clipboard only during a user's gesture. The frontend's copy
// actions that first ask the inspector ("Copy object", "Copy string contents", ...) write after
// that round trip and are refused. On the embedded frontend the host takes the text instead.
(() => {
  if (location.protocol !== '{{devtools_scheme}}:' || !navigator.clipboard) return;
  const handler = window.webkit?.messageHandlers?.{{clipboard_handler}};
  if (!handler) return;
  const writeText = navigator.clipboard.writeText.bind(navigator.clipboard);
  navigator.clipboard.writeText = (text) =>
      writeText(text).catch(() => handler.postMessage(String(text)));
})();

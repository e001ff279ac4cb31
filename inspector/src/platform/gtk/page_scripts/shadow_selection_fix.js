// The frontend asks a shadow root for its selection (`ShadowRoot.getSelection`, which only Chromium
// has) before it acts on a click in a tree or a search result, and on copying. Without it the
// click throws: object trees do not expand, search results do not open. WebKit keeps one
// selection per document, which is what the frontend gets here.
(() => {
  if (typeof ShadowRoot !== 'undefined' && !('getSelection' in ShadowRoot.prototype)) {
    Object.defineProperty(ShadowRoot.prototype, 'getSelection', {
      configurable: true,
      writable: true,
      value: function getSelection() {
        return this.ownerDocument.getSelection();
      },
    });
  }
})();

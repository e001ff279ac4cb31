// In WebKit the code editor's element and the editor inside its shadow root grow to the height
// of the whole text instead of the space they are given, so an outer element scrolls and the
// editor's own scrolling (to the paused line, to a search hit) acts on an element that never
// scrolls; long lines get no horizontal scroll bar either. A column flex box that may shrink,
// with the editor flexing inside it, bounds the editor's scroller as Chromium does.
(() => {
  const css = ':host { display: flex !important; flex-direction: column !important;' +
              ' min-height: 0 !important; }' +
              ' .cm-editor { flex: 1 1 auto !important; min-height: 0 !important; }';
  const attachShadow = Element.prototype.attachShadow;
  Element.prototype.attachShadow = function(init) {
    const root = attachShadow.call(this, init);
    if (this.localName === 'devtools-text-editor') {
      const style = document.createElement('style');
      style.textContent = css;
      root.appendChild(style);
    }
    return root;
  };
})();

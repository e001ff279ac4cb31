// WebKit resolves the styles of an element in a shadow tree that is out of the document (asked
// for its size or computed style before it is shown) without the shadow root's style sheets, and
// keeps that result when the tree is put into the document: the next measurement still sees no
// padding and the wrong font. The frontend measures its popovers right after showing them, so a
// value's popover came out too small and clipped its text. Asking a shadow root for its style
// sheets makes WebKit take them up; so before each measurement in the document, the shadow roots
// above the element are asked, and so are those found out of the document before (which may lie
// beneath the element measured).
(() => {
  const noted = new WeakSet();
  const stale = new Set();  // WeakRefs: a tree that is never shown is not kept alive for this
  const rootsAbove = function* (node) {
    for (let root = node.getRootNode(); root instanceof ShadowRoot; root = root.host.getRootNode())
      yield root;
  };
  const check = (node) => {
    if (!(node instanceof Node)) return;
    if (!node.isConnected) {
      for (const root of rootsAbove(node)) {
        if (!noted.has(root)) {
          noted.add(root);
          stale.add(new WeakRef(root));
        }
      }
      return;
    }
    for (const root of rootsAbove(node)) root.styleSheets.length;
    for (const ref of stale) {
      const root = ref.deref();
      if (root !== undefined && !root.isConnected) continue;
      stale.delete(ref);
      if (root === undefined) continue;
      root.styleSheets.length;
      noted.delete(root);
    }
  };
  const wrapMethod = (proto, name) => {
    const original = proto[name];
    proto[name] = function(...args) {
      check(this);
      return original.apply(this, args);
    };
  };
  const wrapGetter = (proto, name) => {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (!descriptor || !descriptor.get) return;
    const get = descriptor.get;
    Object.defineProperty(proto, name, {...descriptor, get() {
      check(this);
      return get.call(this);
    }});
  };
  wrapMethod(Element.prototype, 'getBoundingClientRect');
  wrapMethod(Element.prototype, 'getClientRects');
  for (const name of ['offsetWidth', 'offsetHeight', 'offsetLeft', 'offsetTop', 'offsetParent'])
    wrapGetter(HTMLElement.prototype, name);
  for (const name of ['clientWidth', 'clientHeight', 'scrollWidth', 'scrollHeight'])
    wrapGetter(Element.prototype, name);
  const getComputedStyle = window.getComputedStyle;
  window.getComputedStyle = function(element, ...rest) {
    check(element);
    return getComputedStyle.call(this, element, ...rest);
  };
})();

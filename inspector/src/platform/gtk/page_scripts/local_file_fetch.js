// The frontend fetches source maps and the sources they name by file: URL, which the web view
// does not load for a page of another scheme. On the embedded frontend such a fetch goes to the
// host's scheme for local files instead, which serves what its rules allow.
(() => {
  if (location.protocol !== '{{devtools_scheme}}:') return;
  const fetch = window.fetch;
  window.fetch = function(input, init) {
    if (typeof input === 'string' && input.startsWith('file://')) {
      input = '{{local_file_scheme}}://' + input.slice('file://'.length);
    }
    return fetch.call(this, input, init);
  };
})();

// The unit tests run as WebAssembly under Node.js, which has no localStorage: this stands in for the
// browser's, in memory, for the life of one test process. It is never part of the page.
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  globalThis.localStorage = {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => { items.set(String(key), String(value)); },
    removeItem: (key) => { items.delete(String(key)); },
    clear: () => items.clear(),
  };
}

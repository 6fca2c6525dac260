// The unit tests run as WebAssembly under Node.js, which has no localStorage: this stands in for the
// browser's. An item named after a data folder ("store:<folder>") is kept as a file in that folder, so a
// test that deletes the folder starts afresh as it would with the native store; it is never in the page.
if (typeof globalThis.localStorage === 'undefined') {
  const fs = require('fs');
  const path = require('path');
  const items = new Map();
  const fileOf = (key) => (key.startsWith('store:') ? path.join(key.slice(6), 'local-storage.txt') : null);
  globalThis.localStorage = {
    getItem(key) {
      const file = fileOf(String(key));
      if (file === null) return items.has(key) ? items.get(key) : null;
      return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null;
    },
    setItem(key, value) {
      const file = fileOf(String(key));
      if (file === null) items.set(String(key), String(value));
      else fs.writeFileSync(file, String(value));
    },
    removeItem(key) {
      const file = fileOf(String(key));
      if (file === null) items.delete(String(key));
      else if (fs.existsSync(file)) fs.unlinkSync(file);
    },
  };
}

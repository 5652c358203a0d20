// Under node the module reads its WebAssembly from beside its file: this
// emscripten would fetch() it, and node's fetch takes no file path.
if (typeof process == "object" && typeof require == "function" && !Module["wasmBinary"])
  Module["wasmBinary"] = require("fs").readFileSync(__dirname + "/varnock_module.wasm");

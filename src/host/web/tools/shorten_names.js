// Gives every variable and function of the built smithcalc.js a short name,
// in place: emscripten leaves the names whole without its closure compiler,
// and they are a fifth of the page's script gzipped. No property is renamed,
// so what the page reads and writes by name (Module's fields, the debug
// state, the DOM) stays as it is.
//   node shorten_names.js SMITHCALC_JS EMSCRIPTEN_ROOT
// acorn (Debian's, on NODE_PATH as emscripten has it) parses; the terser
// that emscripten carries renames and prints.
'use strict';
const fs = require('fs');
const path = require('path');
const acorn = require('acorn');

const [file, emscripten] = process.argv.slice(2);
const terser = require(path.join(emscripten, 'third_party', 'terser'));
const source = fs.readFileSync(file, 'utf8');
const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(source, {ecmaVersion: 2021}));
tree.figure_out_scope();
tree.compute_char_frequency({});
// The script's own top level too: index.html loads it as a classic script,
// and nothing outside it names its variables (window.smithcalcDebug is set
// as a property).
tree.mangle_names({toplevel: true});
fs.writeFileSync(file, tree.print_to_string({beautify: false}) + '\n');

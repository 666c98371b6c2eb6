// Minifies the built smithcalc.js in place with Debian's terser: without
// its closure compiler emscripten leaves every name whole and every
// statement as written, and they are a quarter of the page's script
// gzipped. Safe compression only, and no property renamed, so what the page
// reads and writes by name (Module's fields, the debug state, the DOM)
// stays as it is. The script's own top level is renamed and pruned too:
// index.html loads it as a classic script and nothing outside it names
// its variables (window.smithcalcDebug is set as a property).
//   node minify_script.js SMITHCALC_JS
'use strict';
const fs = require('fs');
const {minify} = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), {compress: {passes: 2}, mangle: true, toplevel: true})
    .then(({code}) => fs.writeFileSync(file, code + '\n'))
    .catch((error) => {
      console.error(`${file}: ${error.message}`);
      process.exitCode = 1;
    });

// Writes the page with its machine inside: the script and the WebAssembly module in the page's
// own response instead of two more requests, each of which costs a whole round trip on a slow
// line. The module's bytes go in a string of one character per byte (compresses nearly as well
// as the bytes themselves; base64 would not). Run at build time:
//   node inline_machine.mjs PAGE SCRIPT WASM OUTPUT
import { readFile, writeFile } from 'node:fs/promises';

const [pagePath, scriptPath, wasmPath, outputPath] = process.argv.slice(2);
if (!outputPath) {
    console.error('usage: inline_machine.mjs PAGE SCRIPT WASM OUTPUT');
    process.exit(2);
}

// Within a script element nothing may read as "</script" or "<!--"; the HTML parser also turns
// CR into LF and NUL into U+FFFD.
const escapes = new Map([[0, '\\x00'], [10, '\\n'], [13, '\\r'], [0x22, '\\"'], [0x3c, '\\x3c'], [0x5c, '\\\\']]);
function byteString(bytes) {
    let text = '';
    for (const byte of bytes) text += escapes.get(byte) ?? String.fromCharCode(byte);
    return `"${text}"`;
}

const page = await readFile(pagePath, 'utf8');
const script = (await readFile(scriptPath, 'utf8')).trim();
if (/<\/script|<!--/i.test(script)) {
    console.error(`inline_machine: ${scriptPath} cannot stand inside a script element`);
    process.exit(1);
}
const wasm = await readFile(wasmPath);
const tag = '<script src="quibel.js"></script>';
if (!page.includes(tag)) {
    console.error(`inline_machine: ${pagePath} has no ${tag}`);
    process.exit(1);
}
// The panel is painted from the markup alone; the module and the machine's script wait as text
// and run (are even parsed) only after that first paint, or at once where it has been painted
// already, as on a slow line: there the module compiles, off the main thread, while the script
// after it still arrives. Neither ever delays the paint.
const machine = `<script>
var quibelRun = (() => {
    const waiting = [];
    const run = (id) => {
        const script = document.createElement('script');
        script.text = document.getElementById(id).textContent;
        document.body.append(script);
    };
    const flush = () => waiting.splice(0).forEach(run);
    // The first paint with the panel's texts, not a bare background before it.
    const painted = () => performance.getEntriesByName('first-contentful-paint').length > 0;
    if (PerformanceObserver.supportedEntryTypes.includes('paint')) {
        new PerformanceObserver((entries, observer) => {
            if (!painted()) return;
            observer.disconnect();
            flush();
        }).observe({ type: 'paint' });
    } else {
        requestAnimationFrame(() => setTimeout(flush)); // right after the frame that shows the panel
    }
    return (id) => {
        waiting.push(id);
        if (painted()) flush();
    };
})();
</script>
<script type="text/plain" id="quibel-module">
var quibelWasm = ((text) => {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return WebAssembly.compile(bytes);
})(${byteString(wasm)});
</script>
<script>quibelRun('quibel-module');</script>
<script type="text/plain" id="quibel-machine">
(() => {
${script}
window.Module = {
    instantiateWasm: (imports, receive) => {
        quibelWasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
        return {};
    },
};
quibelWasm.then(() => quibel(window.Module));
})();
</script>
<script>quibelRun('quibel-machine');</script>`;
await writeFile(outputPath, page.replace(tag, () => machine));

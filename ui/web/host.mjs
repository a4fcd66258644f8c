// A static web host for the page's folder, serving it as any real one does: each file with its
// media type (the .wasm as application/wasm, so that it compiles while it streams) and compressed
// for a browser that accepts it (brotli, else gzip), each content compressed once and kept while
// it is the file's.
// scripts/run-web, the benchmarks, the screenshot and the page tests serve the page through it.
// Never cached without asking again, so that a rebuild shows at once.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.svg', '.webmanifest', '.json']);

// Each encoding a browser may accept, best first, with the compression the host applies.
export const encoders = [
    ['br', (body) => brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })],
    ['gzip', (body) => gzipSync(body, { level: 9 })],
];

function accepted(request) {
    const header = request.headers['accept-encoding'] ?? '';
    const names = header.split(',').map((part) => part.trim().split(';')[0]);
    return encoders.find(([name]) => names.includes(name));
}

// The file a request asks for, inside the served folder ("/" is its index.html); null for a path
// that does not decode.
function pathOf(request) {
    const pathname = new URL(request.url, 'http://x').pathname;
    try {
        const path = normalize(decodeURIComponent(pathname));
        return path.endsWith('/') ? `${path}index.html` : path;
    } catch {
        return null;
    }
}

// A test's own page, else the file from the folder; null where there is none.
async function contentOf(folder, pages, path) {
    if (Object.hasOwn(pages, path)) return Buffer.from(pages[path]);
    try {
        return await readFile(join(folder, path));
    } catch {
        return null;
    }
}

// The compressed bodies, each content compressed once: one per file and encoding, the body of
// the file's present content, so a rebuild replaces what the file was.
class CompressedBodies {
    #bodies = new Map(); // "encoding path" -> { hash, body }

    get size() {
        return this.#bodies.size;
    }

    of(path, [name, encode], content) {
        const key = `${name} ${path}`;
        const hash = createHash('sha1').update(content).digest('hex');
        if (this.#bodies.get(key)?.hash !== hash) this.#bodies.set(key, { hash, body: encode(content) });
        return this.#bodies.get(key).body;
    }
}

// The answer to one request: the content as its type is served, compressed where it may be.
function answer(request, response, path, content, compressed) {
    const type = extname(path);
    const headers = {
        'Content-Type': types[type] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
    };
    const encoder = compressible.has(type) ? accepted(request) : undefined;
    let body = content;
    if (encoder) {
        body = compressed.of(path, encoder, content);
        headers['Content-Encoding'] = encoder[0];
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
}

// Answers one request for a file of `folder` or of `pages`.
async function respond(request, response, { folder, pages, compressed }) {
    const path = pathOf(request);
    if (path === null) {
        response.writeHead(400).end();
        return;
    }
    const content = await contentOf(folder, pages, path);
    if (content === null) {
        response.writeHead(404).end();
        return;
    }
    answer(request, response, path, content, compressed);
}

function listen(server, port) {
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
}

// Serves `folder` on 127.0.0.1 (a free port unless `port` is given), and `pages` (path → text,
// a test's own pages) beside it; resolves to { url, port, close, compressedBodies } (the last:
// how many compressed bodies it holds).
export async function host(folder, { port = 0, pages = {} } = {}) {
    const served = { folder, pages, compressed: new CompressedBodies() };
    const server = createServer((request, response) => respond(request, response, served));
    await listen(server, port);
    const bound = server.address().port;
    return {
        url: `http://127.0.0.1:${bound}/`,
        port: bound,
        compressedBodies: () => served.compressed.size,
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections(); // a browser's kept-alive connections too
        }),
    };
}

//   node host.mjs FOLDER [PORT]   serves FOLDER until stopped (scripts/run-web)
if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, port = '8000'] = process.argv.slice(2);
    if (!folder || !/^\d{1,5}$/.test(port) || Number(port) > 65535) {
        console.error('usage: host.mjs FOLDER [PORT]   (PORT from 0 to 65535, default 8000)');
        process.exit(2);
    }
    try {
        const served = await host(folder, { port: Number(port) });
        console.log(`host: ${folder} at ${served.url}`);
    } catch (error) {
        console.error(`host: cannot serve on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
    }
}

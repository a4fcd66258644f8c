// A static web host for the page's folder, serving it as any real one does: each file with its
// media type (the .wasm as application/wasm, so that it compiles while it streams) and compressed
// for a browser that accepts it (brotli, else gzip), each content compressed once.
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

// Serves `folder` on 127.0.0.1 (a free port unless `port` is given), and `pages` (path → text,
// a test's own pages) beside it; resolves to { url, port, close }.
export async function host(folder, { port = 0, pages = {} } = {}) {
    const compressed = new Map(); // "encoding content-hash" -> body
    const server = createServer(async (request, response) => {
        const pathname = new URL(request.url, 'http://x').pathname;
        let path;
        try {
            path = normalize(decodeURIComponent(pathname));
        } catch {
            response.writeHead(400).end();
            return;
        }
        if (path.endsWith('/')) path += 'index.html';
        let body;
        try {
            body = Object.hasOwn(pages, path) ? Buffer.from(pages[path]) : await readFile(join(folder, path));
        } catch {
            response.writeHead(404).end();
            return;
        }
        const type = extname(path);
        const headers = {
            'Content-Type': types[type] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            Vary: 'Accept-Encoding',
        };
        const encoder = compressible.has(type) ? accepted(request) : undefined;
        if (encoder) {
            const [name, encode] = encoder;
            const key = `${name} ${createHash('sha1').update(body).digest('hex')}`;
            if (!compressed.has(key)) compressed.set(key, encode(body));
            body = compressed.get(key);
            headers['Content-Encoding'] = name;
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    const bound = server.address().port;
    return {
        url: `http://127.0.0.1:${bound}/`,
        port: bound,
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

// The page's host, which the page tests serve through too: what it answers for a file, a page of
// the test's, a missing file and a path it cannot decode, and that it keeps serving after each;
// that it gives away no file outside the folder it serves, however the path is written; that a
// rebuilt file is served as it now is, and the bodies it compressed before are dropped.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { host } from '../host.mjs';

let root;
let folder;
let server;
before(async () => {
    root = await mkdtemp(join(tmpdir(), 'quibel-serve-'));
    folder = join(root, 'page');
    await mkdir(folder);
    await writeFile(join(root, 'secret.txt'), 'secret');
    await writeFile(join(folder, 'index.html'), '<p>page</p>');
    await writeFile(join(folder, 'quibel.wasm'), '\0asm');
    server = await host(folder, { pages: { '/extra.html': '<p>extra</p>' } });
});
after(async () => {
    await server?.close();
    await rm(root, { recursive: true, force: true });
});

test('answers each request, a malformed escape included, and keeps serving', async () => {
    const answers = [];
    for (const path of ['', 'index.html', 'quibel.wasm', 'extra.html', 'missing.js', '%E0%A4%A', '%', 'index.html']) {
        const response = await fetch(`${server.url}${path}`);
        answers.push([path, response.status, response.headers.get('Content-Type'), await response.text()]);
    }
    assert.deepEqual(answers, [
        ['', 200, 'text/html; charset=utf-8', '<p>page</p>'],
        ['index.html', 200, 'text/html; charset=utf-8', '<p>page</p>'],
        ['quibel.wasm', 200, 'application/wasm', '\0asm'],
        ['extra.html', 200, 'text/html; charset=utf-8', '<p>extra</p>'],
        ['missing.js', 404, null, ''],
        ['%E0%A4%A', 400, null, ''],
        ['%', 400, null, ''],
        ['index.html', 200, 'text/html; charset=utf-8', '<p>page</p>'],
    ]);
});

// The request line exactly as written (fetch() would resolve the dot segments before sending,
// and decompress): resolves to the response's headers and its body as sent.
function get(port, path, headers = {}) {
    return new Promise((resolve, reject) => {
        request({ host: '127.0.0.1', port, path, headers }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject).end();
    });
}

test('gives nothing outside the folder it serves', async () => {
    const paths = ['/../secret.txt', '/..%2Fsecret.txt', '/%2e%2e/secret.txt', '/%2E%2E%2Fsecret.txt',
        '/index.html%2F..%2F..%2Fsecret.txt', '//../secret.txt', '/..\\secret.txt', '/%5C..%5Csecret.txt'];
    for (const path of paths) {
        assert.doesNotMatch((await get(server.port, path)).body.toString(), /secret/, path);
    }
    assert.equal((await get(server.port, '/index.html')).body.toString(), '<p>page</p>', 'still serves');
});

test('serves each file compressed as it is now, holding one body per file and encoding', async () => {
    const decoders = { br: brotliDecompressSync, gzip: gunzipSync };
    const before = server.compressedBodies();
    for (let build = 0; build < 10; ++build) {
        const page = `<p>build ${build}</p>`;
        await writeFile(join(folder, 'index.html'), page);
        for (const [encoding, decode] of Object.entries(decoders)) {
            const { headers, body } = await get(server.port, '/index.html', { 'Accept-Encoding': encoding });
            assert.deepEqual([headers['content-encoding'], decode(body).toString()], [encoding, page], `build ${build}, ${encoding}`);
        }
    }
    assert.ok(server.compressedBodies() <= before + 2, `holds ${server.compressedBodies()} bodies`);
});

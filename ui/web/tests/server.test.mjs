// The page tests' own server: what it answers for a file, a page of the test's, a missing file
// and a path it cannot decode, and that it keeps serving after each.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './harness.mjs';

let folder;
let server;
before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'quibel-serve-'));
    await writeFile(join(folder, 'index.html'), '<p>page</p>');
    await writeFile(join(folder, 'quibel.wasm'), '\0asm');
    server = await serve(folder, { '/extra.html': '<p>extra</p>' });
});
after(async () => {
    await server?.close();
    await rm(folder, { recursive: true, force: true });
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

// The page offline and installable, in headless Chromium: served by the page's own host, loaded,
// the host stopped, reloaded from the service worker's cache; a new build's worker takes over
// on the next visit; Chromium names no reason the page could not be installed.
//   node --test ui/web/tests/   (PAGE_DIR: the built page, default build/web)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumLanguage, launch, ready } from './harness.mjs';
import { host } from '../host.mjs';
import { filesOf, writeServiceWorker } from '../service_worker.mjs';

const pageDir = process.env.PAGE_DIR ?? fileURLToPath(new URL('../../../build/web/', import.meta.url));
const workerTemplate = fileURLToPath(new URL('../sw.js.in', import.meta.url));

const cacheNameOf = (worker) => /const cacheName = '([^']+)'/.exec(worker)[1];

// Loads the page and waits until its worker controls it and holds every file.
async function visit(page, url) {
    await page.goto(url, { waitUntil: 'load', timeout: 15_000 });
    await ready(page);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
        }
    });
}

const cached = (page) => page.evaluate(async () => {
    const names = await caches.keys();
    return Promise.all(names.map(async (name) => {
        const cache = await caches.open(name);
        const keys = await cache.keys();
        return [name, keys.map((request) => new URL(request.url).pathname.slice(1)).sort()];
    }));
});

async function sell(page) {
    for (const button of ['b_B', 'b_2', 'b_1', 'b_50']) await page.click(`#${button}`);
    return page.evaluate(() => ['e_anzeige', 'e_ausgabe', 'e_wechsel', 'e_1', 'e_50', 'e_20', 'e_10']
        .map((id) => document.getElementById(id).value));
}

describe('the page offline', () => {
    let browser;
    let worker;
    let folders;
    before(async () => {
        browser = await launch();
        worker = await readFile(join(pageDir, 'sw.js'), 'utf8');
        folders = await mkdtemp(join(tmpdir(), 'quibel-offline-'));
    });
    after(async () => {
        await browser?.close();
        await rm(folders, { recursive: true, force: true });
    });

    test('keeps every file the page loads, under a name made from their bytes', async () => {
        const files = filesOf(worker);
        for (const file of ['index.html', 'icon.svg', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
            'rechenweg.html', 'rechenweg.js', 'rechenweg.wasm']) {
            assert.ok(files.includes(file), file);
        }
        const again = join(folders, 'sw-again.js');
        await writeServiceWorker(workerTemplate, again, pageDir, files);
        assert.equal(await readFile(again, 'utf8'), worker, 'the same bytes give the same worker');

        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const server = await host(pageDir);
        const loaded = new Set();
        page.on('request', (request) => loaded.add(new URL(request.url()).pathname.slice(1)));
        await visit(page, `${server.url}index.html`);
        await new Promise((resolve) => setTimeout(resolve, 200)); // the icon the tab shows
        for (const file of loaded) {
            if (file !== 'sw.js') assert.ok(files.includes(file), `${file} is kept`);
        }
        assert.deepEqual(await cached(page), [[cacheNameOf(worker), [...files].sort()]]);
        await server.close();
        await context.close();
    });

    test('reloads with the host gone, and the machine sells as before', async () => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await chromiumLanguage(page, 'de-DE');
        const server = await host(pageDir);
        await visit(page, server.url);
        const online = await sell(page);
        await server.close();
        // The Rechenweg's page too, though only the machine's page was visited online.
        for (const url of [server.url, `${server.url}index.html`, `${server.url}index.html?`, `${server.url}rechenweg.html`]) {
            await page.goto(url, { waitUntil: 'load', timeout: 15_000 });
            await ready(page);
            assert.deepEqual(await sell(page), online, url);
        }
        assert.deepEqual(online, ['Wähle Tarifzone ...', 'Fahrkarte: 3,30 €', 'Rückgabe: 0,20\u00a0€', '0', '0', '1', '0']);
        const icon = await page.evaluate(async () => (await fetch('icon-512.png')).headers.get('Content-Type'));
        assert.equal(icon, 'image/png');
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('a new build takes over on the next visit and drops the old files', async () => {
        const [first, second] = [join(folders, 'first'), join(folders, 'second')];
        await cp(pageDir, first, { recursive: true });
        await cp(pageDir, second, { recursive: true });
        const marker = '<!-- the second build -->';
        await writeFile(join(second, 'index.html'), `${await readFile(join(second, 'index.html'), 'utf8')}${marker}\n`);
        await writeServiceWorker(workerTemplate, join(second, 'sw.js'), second, filesOf(worker));
        const secondWorker = await readFile(join(second, 'sw.js'), 'utf8');
        assert.notEqual(cacheNameOf(secondWorker), cacheNameOf(worker), 'a changed byte, a new cache');

        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        let server = await host(first);
        const { port } = server;
        await visit(page, `${server.url}index.html`);
        await server.close();
        server = await host(second, { port }); // the same origin, the new build
        await page.goto(`${server.url}index.html`, { waitUntil: 'load', timeout: 15_000 });
        await page.waitForFunction(async (name) => (await caches.keys()).join() === name,
            { timeout: 15_000, polling: 100 }, cacheNameOf(secondWorker));
        await server.close();
        await page.goto(`${server.url}index.html`, { waitUntil: 'load', timeout: 15_000 });
        await ready(page);
        assert.ok((await page.content()).includes(marker), 'the new page, offline');
        assert.deepEqual(await cached(page), [[cacheNameOf(secondWorker), [...filesOf(worker)].sort()]]);
        await context.close();
    });

    test('is installable: a manifest with the app\'s names, colours and icons, and no errors', async () => {
        const page = await browser.newPage(); // not in a private context: that cannot install

        const server = await host(pageDir);
        await visit(page, `${server.url}index.html`);
        const devtools = await page.createCDPSession();
        const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const { url, data } = await devtools.send('Page.getAppManifest');
        assert.equal(url, `${server.url}manifest.webmanifest`);
        const manifest = JSON.parse(data);
        const panel = await page.evaluate(() => [
            document.title,
            document.getElementById('Fahrkartenautomat').textContent,
            getComputedStyle(document.getElementById('Fahrkartenautomat')).backgroundColor,
            getComputedStyle(document.getElementById('F_Quibel')).backgroundColor,
        ]);
        const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
        assert.deepEqual([manifest.name, manifest.short_name, rgb(manifest.theme_color), rgb(manifest.background_color)], panel);
        assert.equal(manifest.display, 'standalone');
        const types = await page.evaluate(async (icons) => Promise.all(icons.map(async ({ src, sizes }) => {
            const response = await fetch(src);
            const type = response.headers.get('Content-Type');
            if (type !== 'image/png') return [sizes, type];
            const image = await createImageBitmap(await response.blob());
            return [sizes, type, `${image.width}x${image.height}`];
        })), manifest.icons);
        assert.deepEqual(types, [['any', 'image/svg+xml'], ['192x192', 'image/png', '192x192'], ['512x512', 'image/png', '512x512']]);
        await server.close();
        await page.close();
    });
});

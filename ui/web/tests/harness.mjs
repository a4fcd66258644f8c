// What the page tests, the screenshot and the benchmark share: a static server for a folder on
// 127.0.0.1 and Debian's Chromium, headless, started the same way each time.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
};

// Serves `folder` on a free port; resolves to { url, close }.
export async function serve(folder) {
    const server = createServer(async (request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        try {
            const body = await readFile(join(folder, path.endsWith('/') ? `${path}index.html` : path));
            response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'text/html; charset=utf-8' });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

export function launch() {
    const root = process.getuid?.() === 0;
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        timeout: 30_000,
        protocolTimeout: 30_000,
        args: [
            ...(root ? ['--no-sandbox'] : []), // Chromium refuses its sandbox to root
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--no-first-run',
            '--disable-quic',
            '--font-render-hinting=none',
        ],
    });
}

// A new tab in `language`: Intl's default locale moves with DevTools' locale override, and so
// does the page's money format.
export async function openPage(browser, url, language, viewport = { width: 520, height: 340 }) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setLocaleOverride', { locale: language });
    await page.setViewport(viewport);
    await page.goto(url, { waitUntil: 'load', timeout: 15_000 });
    await ready(page);
    return { page, devtools, errors };
}

// The WebAssembly side has taken over the panel once the machine has wired its buttons.
export function ready(page) {
    return page.waitForFunction(() => window.Module?.calledRun === true, { timeout: 15_000 });
}

// The page against a static reference page: what it loads (bytes, and gzip-compressed), and the
// time from navigation to the first paint of the filled panel, with the time until the machine
// runs. The reference is the same built page without its script: the same 26 controls and looks.
//   node first_paint.mjs PAGE_DIR [RUNS]
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve } from '../../ui/web/tests/harness.mjs';

const [pageDir, runsText = '20'] = process.argv.slice(2);
const runs = Number(runsText);

const referenceDir = await mkdtemp(join(tmpdir(), 'quibel-reference-'));
const page = await readFile(join(pageDir, 'index.html'), 'utf8');
await writeFile(join(referenceDir, 'index.html'), page.replace(/<script[^>]*><\/script>\n/, ''));
await writeFile(join(referenceDir, 'icon.svg'), await readFile(join(pageDir, 'icon.svg')));

const profiles = [
    { name: 'local', network: null },
    // A slow mobile line: the script's size shows in the time until the machine runs.
    { name: '4 Mbit/s, 60 ms', network: { offline: false, latency: 60, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 } },
];

const servers = { page: await serve(pageDir), reference: await serve(referenceDir) };
const browser = await launch();

// One load in a fresh tab without cache: first contentful paint, the machine's start (the page's
// own runtime reports its end through Module.postRun), and every response's body.
async function load(url, network) {
    const tab = await browser.newPage();
    await tab.setCacheEnabled(false);
    const devtools = await tab.createCDPSession();
    if (network) await devtools.send('Network.emulateNetworkConditions', network);
    await tab.evaluateOnNewDocument(() => {
        window.Module = { postRun: [() => performance.mark('machine running')] };
    });
    const bodies = [];
    tab.on('response', (response) => bodies.push(response.buffer().catch(() => Buffer.alloc(0))));
    await tab.goto(url, { waitUntil: 'load', timeout: 30_000 });
    const times = await tab.evaluate(() => new Promise((resolve) => {
        const done = () => {
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const running = performance.getEntriesByName('machine running')[0];
            if (paint && (running || !document.querySelector('script'))) {
                resolve({ paint: paint.startTime, running: running?.startTime ?? null });
            } else {
                setTimeout(done, 10);
            }
        };
        done();
    }));
    const loaded = await Promise.all(bodies);
    await tab.close();
    return { ...times, bytes: loaded.reduce((n, b) => n + b.length, 0), gzip: loaded.reduce((n, b) => n + gzipSync(b, { level: 9 }).length, 0) };
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => (value === null ? '-' : `${value.toFixed(1)} ms`);

try {
    for (const profile of profiles) {
        const results = { page: [], reference: [] };
        await load(`${servers.page.url}index.html`, profile.network); // warm the server and Chromium
        for (let i = 0; i < runs; ++i) {
            for (const kind of ['page', 'reference']) {
                results[kind].push(await load(`${servers[kind].url}index.html`, profile.network));
            }
        }
        console.log(`${profile.name}, median of ${runs} loads each:`);
        for (const kind of ['page', 'reference']) {
            const r = results[kind];
            const largest = r.reduce((a, b) => (b.bytes > a.bytes ? b : a)); // with the icon, if fetched
            console.log(`  ${kind.padEnd(9)}  first paint ${ms(median(r.map((x) => x.paint))).padStart(9)}` +
                `  machine running ${ms(r[0].running === null ? null : median(r.map((x) => x.running))).padStart(9)}` +
                `  loads ${(largest.bytes / 1000).toFixed(1)} kB (gzip ${(largest.gzip / 1000).toFixed(1)} kB)`);
        }
        const ratio = median(results.page.map((x) => x.paint)) / median(results.reference.map((x) => x.paint));
        console.log(`  first paint, page / reference: ${ratio.toFixed(2)}`);
    }
} finally {
    await browser.close();
    await servers.page.close();
    await servers.reference.close();
    await rm(referenceDir, { recursive: true });
}

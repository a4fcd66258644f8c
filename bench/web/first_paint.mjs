// The page against a static reference page: what it loads (each file raw, gzip and brotli, and
// what went over the wire), the time from navigation to the first paint of the filled panel, and
// the time until the machine runs (takes its first click). The reference is the same built page
// without its script and manifest: the same 26 controls and looks. Both are served
// compressed, as a web host serves them; every load is a first visit (a fresh browser context:
// no cache, no service worker), page and reference alternately.
//   node first_paint.mjs PAGE_DIR [RUNS]
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from '../../ui/web/tests/harness.mjs';
import { encoders, host } from '../../ui/web/host.mjs';
import { filesOf } from '../../ui/web/service_worker.mjs';

const [pageDir, runsText = '20'] = process.argv.slice(2);
const runs = Number(runsText);

const referenceDir = await mkdtemp(join(tmpdir(), 'quibel-reference-'));
const page = await readFile(join(pageDir, 'index.html'), 'utf8');
const reference = page.replace(/<script[^>]*>[\s\S]*?<\/script>\n/g, '')
    .replace(/<link rel="manifest"[^>]*>\n/g, '');
await writeFile(join(referenceDir, 'index.html'), reference);
await writeFile(join(referenceDir, 'icon.svg'), await readFile(join(pageDir, 'icon.svg')));

const profiles = [
    { name: 'local', network: null },
    // A slow mobile line: the script's size shows in the time until the machine runs.
    { name: '4 Mbit/s, 60 ms', network: { offline: false, latency: 60, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 } },
];

const servers = { page: await host(pageDir), reference: await host(referenceDir) };
const browser = await launch();

// One first visit: first contentful paint, the machine's first click taken, and what each
// response weighed, decoded and on the wire.
async function load(kind, network) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    const devtools = await tab.createCDPSession();
    await devtools.send('Network.enable');
    if (network) await devtools.send('Network.emulateNetworkConditions', network);
    const wire = new Map();
    devtools.on('Network.loadingFinished', (e) => wire.set(e.requestId, e.encodedDataLength));
    await tab.evaluateOnNewDocument(() => { // on both pages alike, so that both start alike
        // The first click, given once the machine has wired zone A's button; it is taken when the
        // display shows the zone's price instead of the prompt.
        const addEventListener = EventTarget.prototype.addEventListener;
        EventTarget.prototype.addEventListener = function (type, ...rest) {
            addEventListener.call(this, type, ...rest);
            if (type !== 'click' || this.id !== 'b_A') return;
            EventTarget.prototype.addEventListener = addEventListener;
            // A task of its own, as a user's click is, right after the machine's start.
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
                this.click();
                if (!document.getElementById('e_anzeige').value.startsWith('Wähle')) performance.mark('machine running');
            };
            channel.port2.postMessage(null);
        };
    });
    const responses = []; // their bodies are read once the times are taken, not in between
    tab.on('response', (response) => responses.push(response));
    await tab.goto(`${servers[kind].url}index.html`, { waitUntil: 'load', timeout: 30_000 });
    const times = await tab.evaluate((waitForMachine) => new Promise((resolve) => {
        const done = () => {
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const running = performance.getEntriesByName('machine running')[0];
            if (paint && (running || !waitForMachine)) {
                resolve({ paint: paint.startTime, running: running?.startTime ?? null });
            } else {
                setTimeout(done, 10);
            }
        };
        done();
    }), kind === 'page');
    const loaded = await Promise.all(responses.map((r) => r.buffer().catch(() => Buffer.alloc(0))));
    await context.close();
    return {
        ...times,
        bytes: loaded.reduce((n, b) => n + b.length, 0),
        wire: [...wire.values()].reduce((n, b) => n + b, 0),
    };
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => (value === null ? '-' : `${value.toFixed(1)} ms`);
const kB = (n) => (n / 1000).toFixed(1);

// The page's own files as a host stores them: those its service worker keeps, and the worker;
// compressed as the host compresses them.
async function files(dir) {
    const encode = Object.fromEntries(encoders);
    const rows = [];
    for (const name of [...filesOf(await readFile(join(dir, 'sw.js'), 'utf8')), 'sw.js']) {
        const body = await readFile(join(dir, name));
        rows.push({ name, raw: body.length, gzip: encode.gzip(body).length, br: encode.br(body).length });
    }
    return rows;
}

try {
    console.log('the page\'s files (kB raw / gzip / brotli):');
    for (const f of await files(pageDir)) console.log(`  ${f.name.padEnd(22)} ${kB(f.raw).padStart(6)} ${kB(f.gzip).padStart(6)} ${kB(f.br).padStart(6)}`);
    const results = {};
    for (const profile of profiles) {
        const r = { page: [], reference: [] };
        await load('page', profile.network); // warm the server and Chromium
        for (let i = 0; i < runs; ++i) {
            for (const kind of ['page', 'reference']) {
                r[kind].push(await load(kind, profile.network));
            }
        }
        results[profile.name] = r;
        console.log(`${profile.name}, median of ${runs} first visits each:`);
        for (const kind of ['page', 'reference']) {
            const x = r[kind];
            console.log(`  ${kind.padEnd(9)}  first paint ${ms(median(x.map((y) => y.paint))).padStart(9)}` +
                `  machine running ${ms(kind === 'page' ? median(x.map((y) => y.running)) : null).padStart(9)}` +
                `  loads ${kB(median(x.map((y) => y.bytes)))} kB, ${kB(median(x.map((y) => y.wire)))} kB on the wire`);
        }
    }
    const paint = (profile, kind) => median(results[profile][kind].map((x) => x.paint));
    const running = (profile) => median(results[profile].page.map((x) => x.running));
    console.log(`local first paint, page / reference: ${(paint('local', 'page') / paint('local', 'reference')).toFixed(2)}`);
    console.log(`4 Mbit/s + 60 ms, machine running / reference's first paint: ${(running('4 Mbit/s, 60 ms') / paint('4 Mbit/s, 60 ms', 'reference')).toFixed(2)}`);
} finally {
    await browser.close();
    await servers.page.close();
    await servers.reference.close();
    await rm(referenceDir, { recursive: true });
}

// A long run of clicks on the Rechenweg page in headless Chromium: after 1,000, 10,000 and
// 100,000 clicks (or the counts given), 100 clicks each from the click to its painted frame, and
// the renderer's memory. Money returns of zone E paid with two 2 € coins, which never put the
// machine out of service, so every click reaches it. The run up to a count is fast-forwarded with
// the Rechenweg hidden (its table then makes one row a click); each measured click is given at
// the start of a frame and ends when the frame after it has been painted. With --vergleich the
// tab "Vergleich" is open instead of the trail: its four machines take each click too.
//   node rechenweg_clicks.mjs PAGE_DIR [--vergleich] [COUNT...]
import { readFileSync, readdirSync } from 'node:fs';
import { launch, openPage } from '../../ui/web/tests/harness.mjs';
import { host } from '../../ui/web/host.mjs';

const [pageDir, ...rest] = process.argv.slice(2);
const vergleich = rest.includes('--vergleich');
const countTexts = rest.filter((text) => text !== '--vergleich');
const counts = (countTexts.length ? countTexts : ['1000', '10000', '100000']).map(Number);
const cycle = ['b_E', 'b_2', 'b_2', 'b_back'];
const measured = 100;

// Resident memory of the renderer processes this browser started, in MiB (one tab: its own).
function rendererMiB(browserPid) {
    const parents = new Map();
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            parents.set(Number(pid), Number(/PPid:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]));
        } catch { /* a process that ended meanwhile */ }
    }
    const descends = (pid) => pid === browserPid || (pid > 1 && parents.has(pid) && descends(parents.get(pid)));
    let total = 0;
    for (const pid of parents.keys()) {
        try {
            if (descends(pid) && readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) {
                total += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;
            }
        } catch { /* a process that ended meanwhile */ }
    }
    return total;
}

const server = await host(pageDir);
const browser = await launch();
try {
    const { page, devtools } = await openPage(browser, `${server.url}rechenweg.html`, 'de-DE', { width: 1366, height: 768 });
    await devtools.send('Performance.enable');
    if (vergleich) await page.click('#reiter_vergleich');
    let made = 0;
    let before = null;
    for (const count of counts) {
        await page.evaluate(() => { document.getElementById('rechenweg_view').hidden = true; });
        for (let from = made; from < count - measured; from += 1000) {
            await page.evaluate((from, to, cycle) => {
                for (let i = from; i < to; ++i) document.getElementById(cycle[i % cycle.length]).click();
            }, from, Math.min(from + 1000, count - measured), cycle);
        }
        await page.evaluate(() => {
            document.getElementById('rechenweg_view').hidden = false;
            document.getElementById('rechenweg_rows').dispatchEvent(new Event('scroll'));
        });
        const times = await page.evaluate(async (from, n, cycle) => {
            const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
            // A task posted from the frame's start runs once that frame is painted.
            const painted = () => new Promise((resolve) => {
                const channel = new MessageChannel();
                channel.port1.onmessage = resolve;
                channel.port2.postMessage(null);
            });
            const spent = [];
            for (let i = from; i < from + n; ++i) {
                await frame();
                const start = performance.now();
                document.getElementById(cycle[i % cycle.length]).click();
                await painted();
                spent.push(performance.now() - start);
            }
            return spent;
        }, count - measured, measured, cycle);
        made = count;
        await devtools.send('HeapProfiler.collectGarbage');
        const { metrics } = await devtools.send('Performance.getMetrics');
        const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
        const memory = {
            renderer: rendererMiB(browser.process().pid),
            wasm: await page.evaluate(() => HEAP8.buffer.byteLength / 2 ** 20),
            js: metric('JSHeapUsedSize') / 2 ** 20,
            nodes: metric('Nodes'),
            rows: await page.evaluate(() => Number(document.getElementById('rechenweg').getAttribute('aria-rowcount')) - 1),
        };
        times.sort((a, b) => a - b);
        const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
        const perClick = before ? ` (${((memory.renderer - before.renderer) * 2 ** 20 / (count - before.count)).toFixed(0)} bytes a click since ${before.count})` : '';
        console.log(`${count} clicks, ${memory.rows} rows: click to painted frame median ${at(0.5)} ms, 90th percentile ${at(0.9)} ms, max ${times.at(-1).toFixed(1)} ms;`
            + ` renderer ${memory.renderer.toFixed(1)} MiB${perClick}, WebAssembly memory ${memory.wasm.toFixed(1)} MiB, JS heap ${memory.js.toFixed(1)} MiB, DOM nodes ${memory.nodes}`);
        before = { ...memory, count };
    }
} finally {
    await browser.close();
    await server.close();
}

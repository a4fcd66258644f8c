// A step back and forward at the end of a long run on the Rechenweg page in headless Chromium:
// after 1,005, 10,005 and 100,005 clicks (or the counts given), "Zurück" and "Vor" five times
// each, from the click to its painted frame. The run is the editions' benchmark cycle of a sale
// with change, a sale paid exactly and a money return, fast-forwarded with the Rechenweg hidden
// (its table then makes one row a click). --steps=N takes N of each instead of five (a build
// that replays the whole run at every step takes minutes for each at 100,000 clicks).
//   node rechenweg_steps.mjs PAGE_DIR [--steps=N] [COUNT...]
import { launch, openPage } from '../../ui/web/tests/harness.mjs';
import { host } from '../../ui/web/host.mjs';

const [pageDir, ...rest] = process.argv.slice(2);
const stepsOption = rest.find((text) => text.startsWith('--steps='));
const steps = stepsOption ? Number(stepsOption.slice('--steps='.length)) : 5;
const countTexts = rest.filter((text) => text !== stepsOption);
const counts = (countTexts.length ? countTexts : ['1005', '10005', '100005']).map(Number);
const cycle = ['b_B', 'b_2', 'b_1', 'b_50', 'b_B', 'b_2', 'b_1', 'b_20', 'b_10',
    'b_E', 'b_1', 'b_50', 'b_20', 'b_10', 'b_back'];

const server = await host(pageDir);
const browser = await launch();
try {
    for (const count of counts) {
        const { page } = await openPage(browser, `${server.url}rechenweg.html`, 'de-DE', { width: 1366, height: 768 });
        await page.evaluate(() => { document.getElementById('rechenweg_view').hidden = true; });
        for (let from = 0; from < count; from += 1000) {
            await page.evaluate((from, to, cycle) => {
                for (let i = from; i < to; ++i) document.getElementById(cycle[i % cycle.length]).click();
            }, from, Math.min(from + 1000, count), cycle);
        }
        await page.evaluate(() => {
            document.getElementById('rechenweg_view').hidden = false;
            document.getElementById('rechenweg_rows').dispatchEvent(new Event('scroll'));
        });
        // Each step a call of its own: DevTools gives up on one after 30 s.
        const step = (id) => page.evaluate(async (id) => {
            const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
            // A task posted from the frame's start runs once that frame is painted.
            const painted = () => new Promise((resolve) => {
                const channel = new MessageChannel();
                channel.port1.onmessage = resolve;
                channel.port2.postMessage(null);
            });
            await frame();
            await frame();
            const start = performance.now();
            document.getElementById(id).click();
            await painted();
            return performance.now() - start;
        }, id);
        const times = { zurueck: [], vor: [] };
        for (let i = 0; i < steps; ++i) {
            times.zurueck.push(await step('zurueck'));
            times.vor.push(await step('vor'));
        }
        const atEnd = await page.evaluate(() => document.getElementById('vor').disabled);
        const rows = await page.evaluate(() => Number(document.getElementById('rechenweg').getAttribute('aria-rowcount')) - 1);
        const summary = (name, spent) => {
            const sorted = [...spent].sort((a, b) => a - b);
            return `${name} median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`;
        };
        console.log(`${count} clicks, ${rows} rows${atEnd ? '' : ' (NOT back at the end)'}: `
            + `${summary('Zurück', times.zurueck)}; ${summary('Vor', times.vor)}`);
        await page.close();
    }
} finally {
    await browser.close();
    await server.close();
}

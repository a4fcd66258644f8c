// A long run of clicks on the Rechenweg page in headless Chromium: the time of each click, from
// the click to the trail's new rows laid out in the table (the page's work is synchronous, so a
// forced layout after it ends the measurement). Money returns of zone E paid with two 2 € coins,
// which never put the machine out of service, so every click reaches it.
//   node rechenweg_clicks.mjs PAGE_DIR [CLICKS]
import { launch, openPage } from '../../ui/web/tests/harness.mjs';
import { host } from '../../ui/web/host.mjs';

const [pageDir, clicksText = '2000'] = process.argv.slice(2);
const clicks = Number(clicksText);
const server = await host(pageDir);
const browser = await launch();
try {
    const { page } = await openPage(browser, `${server.url}rechenweg.html`, 'de-DE', { width: 1400, height: 900 });
    const times = await page.evaluate((count) => {
        const cycle = ['b_E', 'b_2', 'b_2', 'b_back'];
        const table = document.getElementById('rechenweg');
        const spent = [];
        for (let i = 0; i < count; ++i) {
            const button = document.getElementById(cycle[i % cycle.length]);
            const start = performance.now();
            button.click();
            void table.offsetHeight; // the new rows laid out
            spent.push(performance.now() - start);
        }
        return { spent, rows: table.rows.length - 1 };
    }, clicks);
    const summary = (part) => {
        const sorted = [...part].sort((a, b) => a - b);
        const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(3);
        return `median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms, max ${sorted.at(-1).toFixed(3)} ms`;
    };
    console.log(`${clicks} clicks, ${times.rows} rows in the trail`);
    console.log(`all clicks:        ${summary(times.spent)}`);
    console.log(`first 100 clicks:  ${summary(times.spent.slice(0, 100))}`);
    console.log(`last 100 clicks:   ${summary(times.spent.slice(-100))}`);
} finally {
    await browser.close();
    await server.close();
}

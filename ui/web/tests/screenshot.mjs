// Photographs the page after one sale, zone B paid with 2 €, 1 € and 0,50 € (the ticket in the red
// tray, the change in the yellow field), in German; with --vergleich the Rechenweg's page on a
// wide screen after zone A paid with 2 €, its tab "Vergleich" open and the Fehlerkarte counted
// for 8 coins:
//   node screenshot.mjs PAGE_DIR OUT.png [SCALE] [--vergleich]
import { launch, openPage } from './harness.mjs';
import { host } from '../host.mjs';

const [pageDir, out, scale = '1', mode] = process.argv.slice(2);
const server = await host(pageDir);
const browser = await launch();
try {
    if (mode === '--vergleich') {
        const { page } = await openPage(browser, `${server.url}rechenweg.html#b_A,b_2`, 'de-DE',
            { width: 1920, height: 860, deviceScaleFactor: Number(scale) });
        await page.waitForFunction(() => window.Module?.calledRun === true);
        await page.click('#reiter_vergleich');
        await page.evaluate(() => new Promise((resolve) => {
            const table = document.getElementById('fehlerkarte');
            new MutationObserver(() => table.getAttribute('aria-busy') === 'false' && resolve())
                .observe(table, { attributes: true });
            document.getElementById('hoechstens').value = 8;
            document.getElementById('suchen').click();
        }));
        await page.mouse.move(0, 0);
        await page.screenshot({ path: out });
    } else {
        const { page } = await openPage(browser, `${server.url}index.html`, 'de-DE',
            { width: 503, height: 328, deviceScaleFactor: Number(scale) });
        for (const button of ['b_B', 'b_2', 'b_1', 'b_50']) await page.click(`#${button}`);
        await page.mouse.move(0, 0); // no hover on the last button
        const panel = await page.$('#F_Quibel');
        await panel.screenshot({ path: out });
    }
} finally {
    await browser.close();
    await server.close();
}

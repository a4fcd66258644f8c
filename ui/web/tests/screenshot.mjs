// Photographs the page after one sale, zone B paid with 2 €, 1 € and 0,50 € (the ticket in the red
// tray, the change in the yellow field), in German:
//   node screenshot.mjs PAGE_DIR OUT.png [SCALE]
import { launch, openPage } from './harness.mjs';
import { host } from '../host.mjs';

const [pageDir, out, scale = '1'] = process.argv.slice(2);
const server = await host(pageDir);
const browser = await launch();
try {
    const { page } = await openPage(browser, `${server.url}index.html`, 'de-DE',
        { width: 503, height: 328, deviceScaleFactor: Number(scale) });
    for (const button of ['b_B', 'b_2', 'b_1', 'b_50']) await page.click(`#${button}`);
    await page.mouse.move(0, 0); // no hover on the last button
    const panel = await page.$('#F_Quibel');
    await panel.screenshot({ path: out });
} finally {
    await browser.close();
    await server.close();
}

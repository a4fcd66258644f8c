// What the Rechenweg page's tests share: the page served and opened in headless Chromium, and its
// table read whole, though it holds only the rows in sight.
import { fileURLToPath } from 'node:url';
import { launch, openPage } from './harness.mjs';
import { host } from '../host.mjs';

export const pageDir = process.env.PAGE_DIR ?? fileURLToPath(new URL('../../../build/web/', import.meta.url));
export const headers = ['Klick', 'Handler', 'Größe', 'Rechnung', 'Wert', 'Dezimal', 'Abweichung', 'Bits', 'Rundung'];
export const sale190 = ['b_B', 'b_1', 'b_10', 'b_2', 'b_10', 'b_2'];

// The served pages and one Chromium; open(hash, viewport) a new tab of the Rechenweg's page.
export async function rechenwegPages() {
    const server = await host(pageDir);
    const browser = await launch();
    return {
        server,
        browser,
        open: (hash = '', viewport = { width: 1400, height: 900 }) =>
            openPage(browser, `${server.url}rechenweg.html${hash}`, 'de-DE', viewport),
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

// Every row of the table, the header row first, each as its cells' texts, scrolled through from
// the top; `marks` the rows whose Dezimal is marked, `anders` those highlighted whole. The tab
// comes to the front: a hidden one neither scrolls nor paints.
export async function readTable(page) {
    await page.bringToFront();
    return page.evaluate(async () => {
        const box = document.getElementById('rechenweg_rows');
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
        const cells = (row) => [...row.cells].map((cell) => cell.textContent);
        const rows = new Map();
        const marks = new Set();
        const anders = new Set();
        box.scrollTop = 0;
        for (;;) {
            await frame();
            for (const row of document.getElementById('rechenweg_body').rows) {
                const index = Number(row.dataset.row);
                rows.set(index, cells(row));
                if (row.cells[5].querySelector('mark')) marks.add(index);
                if (row.classList.contains('anders')) anders.add(index);
            }
            if (box.scrollTop + box.clientHeight >= box.scrollHeight - 1) break;
            box.scrollTop += box.clientHeight - 40;
        }
        const head = cells(document.querySelector('#rechenweg thead tr'));
        const body = [...rows.keys()].sort((a, b) => a - b).map((index) => rows.get(index));
        return { rows: [head, ...body], marks: [...marks].sort((a, b) => a - b), anders: [...anders].sort((a, b) => a - b) };
    });
}

// What the machine's panel shows: each field's value, each button's enabled flag.
export function panelState(page) {
    return page.evaluate(() => [...document.querySelectorAll('#F_Quibel input, #F_Quibel button')]
        .map((e) => `${e.id}=${e.tagName === 'INPUT' ? e.value : !e.disabled}|${e.style.backgroundColor}`));
}

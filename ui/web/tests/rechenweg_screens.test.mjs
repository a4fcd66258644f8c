// The Rechenweg page on the screens of a school, on paper and in a spreadsheet, in headless
// Chromium: the layouts, the print view (the Vergleich too) through pdftotext, the spreadsheet copy through
// LibreOffice's own import (both from Debian), and a long run's table.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readTable, rechenwegPages, sale190, headers } from './rechenweg_page.mjs';

const screens = [
    { name: 'a laptop, 1366×768', viewport: { width: 1366, height: 768 }, allColumns: true },
    { name: '1920×1080 at 150 %', viewport: { width: 1280, height: 720, deviceScaleFactor: 1.5 }, allColumns: true },
    { name: 'a phone, 390 px', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

// Where everything is: the controls' boxes, the columns' right edges, the window.
function geometry(page) {
    return page.evaluate(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
        const rows = document.getElementById('rechenweg_rows');
        const lines = (cell) => new Set([...(() => { const range = document.createRange(); range.selectNodeContents(cell); return range.getClientRects(); })()]
            .map((r) => Math.round(r.top))).size;
        return {
            window: { width: innerWidth, height: innerHeight },
            controls: [...document.querySelectorAll('button, input')].filter((e) => e.checkVisibility()).map((e) => ({ id: e.id || e.textContent, ...box(e) })),
            panel: [...document.querySelectorAll('#F_Quibel > *')].map(box),
            scrolled: scrollY,
            view: box(rows),
            headers: [...document.querySelectorAll('#rechenweg th')].map(box),
            cellLines: [...document.querySelectorAll('#rechenweg_body td')].map(lines),
            sideways: rows.scrollWidth > rows.clientWidth,
            cue: document.getElementById('seitwaerts').checkVisibility(),
        };
    });
}

describe('the Rechenweg page on every screen, printed and in a spreadsheet', () => {
    let pages;
    before(async () => { pages = await rechenwegPages(); });
    after(() => pages?.close());

    for (const { name, viewport, allColumns } of screens) {
        test(`fits ${name}`, async () => {
            const { page } = await pages.open(`#${sale190.join(',')}`, viewport);
            const before = await geometry(page);
            for (const control of before.controls) {
                assert.ok(control.left >= 0 && control.top >= 0 && control.right <= before.window.width
                    && control.bottom <= before.window.height, `${control.id} in the window: ${JSON.stringify(control)}`);
            }
            assert.ok(before.cellLines.every((lines) => lines <= 1), 'every value on one line');
            if (allColumns) {
                // Klick to Abweichung in the table's view, with no sideways scrolling.
                assert.ok(before.headers.slice(0, 7).every((h) => h.right <= before.view.right), JSON.stringify(before.headers));
            } else {
                assert.deepEqual([before.sideways, before.cue], [true, true], 'more columns to the right, and a cue that says so');
            }
            // A new sale, click by click: the machine's boxes stay where they were.
            for (const button of ['b_A', 'b_2']) {
                await page.click(`#${button}`);
                const now = await geometry(page);
                assert.deepEqual([now.panel, now.scrolled], [before.panel, before.scrolled], `after ${button}`);
            }
            await page.close();
        });
    }

    test('prints every row and every column on A4 landscape, and the Vergleich', async () => {
        // Two sales of the 1,90 € case: more rows than the box shows.
        const { page } = await pages.open(`#${[...sale190, ...sale190].join(',')}`);
        const { rows: [, ...rows] } = await readTable(page);
        const vergleich = await page.evaluate(() => [...document.getElementById('vergleich').rows].map((row) => [...row.cells].map((cell) => cell.textContent)));
        const printed = await page.evaluate(() => {
            let asked = false;
            window.print = () => { asked = true; };
            document.getElementById('drucken').click();
            return asked;
        });
        assert.ok(printed, '"Drucken" asks the browser to print');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint'))); // as the browser's own print does
        const dir = mkdtempSync(join(tmpdir(), 'rechenweg-print-'));
        try {
            const pdf = join(dir, 'print.pdf');
            writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
            const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
            assert.match(info, /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/);
            // A row's cells on one line, in order, whitespace aside (a page starts with a form feed).
            const lines = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })
                .split('\n').map((line) => line.replace(/\s/g, ''));
            for (const row of rows) {
                const line = row.join('').replace(/\s/g, '');
                assert.ok(lines.includes(line), `row printed whole: ${row.join(' | ')}`);
            }
            // Below it the Vergleich, its values whole.
            const text = lines.join('');
            for (const value of vergleich.slice(1).flatMap((row) => row.slice(1))) assert.ok(text.includes(value), `Vergleich printed: ${value}`);
        } finally {
            rmSync(dir, { recursive: true, force: true });
        }
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        assert.ok(await page.evaluate(() => document.getElementById('rechenweg_body').rows.length) < rows.length, 'back to the rows in sight');
        await page.close();
    });

    test('"Für Tabellenkalkulation kopieren" keeps every digit as text in LibreOffice, in German and English', async () => {
        const { page } = await pages.open(`#${sale190.join(',')}`);
        await pages.browser.defaultBrowserContext().overridePermissions(pages.server.url.slice(0, -1),
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        await page.click('#tabelle_kopieren');
        const html = await page.evaluate(async () => {
            const [item] = await navigator.clipboard.read({ unsanitized: ['text/html'] });
            return (await item.getType('text/html')).text();
        });
        const { rows: table } = await readTable(page);
        const dir = mkdtempSync(join(tmpdir(), 'rechenweg-calc-'));
        try {
            writeFileSync(join(dir, 'copy.html'), html);
            for (const language of ['de_DE.UTF-8', 'en_US.UTF-8']) {
                execFileSync('soffice', [`-env:UserInstallation=file://${dir}/profile-${language}`, '--headless',
                    '--infilter=HTML (StarCalc)', '--convert-to', 'fods', '--outdir', join(dir, language), join(dir, 'copy.html')],
                { env: { ...process.env, LC_ALL: language }, stdio: 'ignore', timeout: 120_000 });
                const sheet = readFileSync(join(dir, language, 'copy.fods'), 'utf8');
                const cells = [...sheet.matchAll(/<table:table-row[^>]*>([\s\S]*?)<\/table:table-row>/g)].map(([, row]) =>
                    [...row.matchAll(/<table:table-cell([^>]*?)(?:\/>|>([\s\S]*?)<\/table:table-cell>)/g)]
                        .flatMap(([, attributes, content = '']) => Array(Number(/number-columns-repeated="(\d+)"/.exec(attributes)?.[1] ?? 1)).fill({
                            type: /value-type="(\w+)"/.exec(attributes)?.[1] ?? 'empty',
                            text: content.replace(/<[^>]+>/g, '').trim().replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>') })));
                const read = cells.slice(0, table.length).map((row) => row.slice(0, headers.length).map((cell) => cell.text));
                assert.deepEqual(read, table, language);
                assert.ok(cells.slice(0, table.length).flat().every((cell) => cell.type === 'string' || (cell.type === 'empty' && !cell.text)), `${language}: every cell text`);
            }
        } finally {
            rmSync(dir, { recursive: true, force: true });
        }
        await page.close();
    });

    test('a long run keeps only the rows in sight in the table, and "Kopieren" copies every row', async () => {
        const cycle = ['b_E', 'b_2', 'b_2', 'b_back'];
        const { page } = await pages.open(`#${Array.from({ length: 2_000 }, (_, i) => cycle[i % cycle.length]).join(',')}`);
        await pages.browser.defaultBrowserContext().overridePermissions(pages.server.url.slice(0, -1),
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        const inTable = await page.evaluate(() => ({
            made: document.getElementById('rechenweg_body').rows.length,
            last: Number(document.getElementById('rechenweg_body').lastElementChild.dataset.row),
            count: Number(document.getElementById('rechenweg').getAttribute('aria-rowcount')),
        }));
        assert.ok(inTable.made < 60, `rows made: ${inTable.made}`);
        assert.equal(inTable.count, inTable.last + 2);
        await page.click('#kopieren');
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(copied.split('\n').length - 1, inTable.last + 2);
        await page.close();
    });
});

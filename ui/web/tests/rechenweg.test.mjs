// The Rechenweg page in headless Chromium: the trail beside the panel, checked against exact
// rational arithmetic done here; its address replays a handed-out case; "Kopieren"; the detail of
// a row; and junk in the address.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { equal, minus, parseDecimal, plus, rounded, ulp, valueOfBits } from './exact.mjs';
import { headers, readTable, rechenwegPages, sale190 } from './rechenweg_page.mjs';

const [klick, handler, groesse, rechnung, wert, dezimal, abweichung, bits] = headers.keys();

const coinValue = { b_2: '2', b_1: '1', b_50: '0.50', b_20: '0.20', b_10: '0.10' };
const fare = { b_A: '1.80', b_B: '3.30', b_C: '4.70', b_D: '6.10', b_E: '7.40' };

// rest after a zone and coins, one 80-bit operation at a time, as the machine must compute it.
function restAfter([zone, ...coins]) {
    let rest = rounded(parseDecimal(fare[zone]));
    for (const coin of coins) rest = rounded(minus(rest, rounded(parseDecimal(coinValue[coin]))));
    return rest;
}

const cases = [
    { name: 'the sale with change', clicks: ['b_B', 'b_2', 'b_1', 'b_50'], counts: ['0', '0', '1', '0'] },
    { name: 'the 1,90 € case', clicks: sale190, counts: ['1', '1', '1', '2'], otherwise: 1 },
    { name: 'zone D with change', clicks: ['b_D', 'b_2', 'b_2', 'b_2', 'b_20'], counts: ['0', '0', '0', '1'] },
];

async function table(page) {
    return (await readTable(page)).rows;
}

function lastOf(rows, name) {
    return rows.findLast((row) => row[groesse] === name);
}

describe('the Rechenweg page', () => {
    let pages;
    let server;
    let browser;
    before(async () => {
        pages = await rechenwegPages();
        ({ server, browser } = pages);
    });
    after(() => pages?.close());

    const open = (hash) => pages.open(hash);

    for (const { name, clicks, counts, otherwise: decidedOtherwise = 0 } of cases) {
        test(`replays ${name} from its address, every value exact`, async () => {
            const { page, errors } = await open(`#${clicks.join(',')}`);
            const { rows: [head, ...rows], marks } = await readTable(page);
            assert.deepEqual(head, headers);
            assert.equal(rows[0][klick], '0');
            assert.equal(rows[0][handler], 'FormCreate');
            assert.deepEqual([...new Set(rows.map((r) => r[klick]))], ['0', ...clicks.map((_, i) => `${i + 1}`)]);
            for (const row of rows) {
                if (row[bits]) assert.ok(equal(parseDecimal(row[wert]), valueOfBits(row[bits])), `Wert of ${row}`);
                if (row[abweichung]) {
                    assert.ok(equal(parseDecimal(row[abweichung]),
                        minus(parseDecimal(row[wert]), parseDecimal(row[dezimal]))), `Abweichung of ${row}`);
                }
            }
            const rest = lastOf(rows, 'rest');
            assert.ok(equal(valueOfBits(rest[bits]), restAfter(clicks)), `rest ${rest}`);
            const ideal = clicks.slice(1).reduce((r, c) => minus(r, parseDecimal(coinValue[c])), parseDecimal(fare[clicks[0]]));
            assert.ok(equal(parseDecimal(rest[dezimal]), ideal), `decimal rest ${rest}`);
            assert.ok(equal(parseDecimal(lastOf(rows, 'eingeworfen')[wert]), parseDecimal('0')), 'nothing left inserted');
            // Where exact decimal arithmetic decides a comparison otherwise, its Dezimal is marked.
            const marked = marks.map((index) => rows[index]);
            const otherwise = rows.filter((row) => row[groesse] === 'Test'
                && row[dezimal] !== (row[rechnung].endsWith('→ ja') ? 'ja' : 'nein'));
            assert.deepEqual(marked, otherwise);
            assert.equal(otherwise.length, decidedOtherwise);
            const shown = await page.evaluate(() => ['e_1', 'e_50', 'e_20', 'e_10'].map((id) => document.getElementById(id).value));
            assert.deepEqual(shown, counts);
            assert.equal(await page.evaluate(() => location.hash), `#${clicks.join(',')}`);
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('grows with the clicks made, and its address follows them', async () => {
        const { page } = await open();
        const [, ...start] = await table(page);
        assert.ok(start.every((row) => row[klick] === '0' && row[handler] === 'FormCreate'));
        for (const button of cases[0].clicks) await page.click(`#${button}`);
        await page.click('#b_2'); // disabled after the ticket: no click reaches the machine
        const newest = await page.evaluate(() => {
            const view = document.getElementById('rechenweg_rows').getBoundingClientRect();
            const last = [...document.getElementById('rechenweg').rows].at(-1);
            const { top, bottom } = last.getBoundingClientRect();
            return { klick: last.cells[0].textContent, inView: bottom <= view.bottom + 1 && top >= view.top - 1 };
        });
        assert.deepEqual(newest, { klick: '4', inView: true }, 'the newest row is in view');
        // The address follows at once: a link copied right after the click is the run's.
        assert.equal(await page.evaluate(() => { document.getElementById('b_A').click(); return location.hash; }),
            '#b_B,b_2,b_1,b_50,b_A');
        await page.close();
    });

    test('"Kopieren" puts the whole table on the clipboard, tab-separated', async () => {
        const { page } = await open(`#${cases[1].clicks.join(',')}`);
        await browser.defaultBrowserContext().overridePermissions(server.url.slice(0, -1),
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        await page.click('#kopieren');
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        // The table as it reads, and last whether the row's Dezimal decides otherwise, as marked.
        const { rows: shown, marks } = await readTable(page);
        const expected = shown.map((row, i) => {
            const decision = i === 0 ? 'Entscheidet anders' : marks.includes(i - 1) ? 'ja' : '';
            return `${[...row, decision].join('\t')}\n`;
        }).join('');
        assert.equal(copied, expected);
        await page.close();
    });

    test('a selected row shows its neighbours and its distance in ulps; the keys move it', async () => {
        const { page } = await open('#b_B');
        const rows = (await table(page)).slice(1);
        const index = rows.findIndex((row) => row[handler] === 'b_BClick' && row[groesse] === 'rest');
        await page.evaluate(() => { document.getElementById('rechenweg_rows').scrollTop = 0; });
        await page.click(`#rechenweg tr[data-row="${index}"] td`);
        const detail = await page.$eval('#rechenweg_detail', (e) => e.innerText);
        const value = parseDecimal(rows[index][wert]);
        const after = (label) => parseDecimal(new RegExp(`${label}: (\\S+)`).exec(detail)[1]);
        assert.ok(equal(after('Nächstkleinerer Wert'), minus(value, ulp(value))), detail);
        assert.ok(equal(after('Nächstgrößerer Wert'), plus(value, ulp(value))), detail);
        const distance = minus(value, parseDecimal('3.30'));
        const inUlps = { num: distance.num * ulp(value).den, den: distance.den * ulp(value).num };
        assert.ok(equal(after('Abstand zu Dezimal'), inUlps), detail);
        assert.match(detail, /Vorzeichen, Exponent, Signifikand: 0 100000000000000 1101001100110011/);
        const last = rows.length - 1;
        for (const [key, row] of [['Home', 0], ['ArrowUp', 0], ['ArrowDown', 1], ['End', last], ['ArrowDown', last], ['ArrowUp', last - 1]]) {
            await page.keyboard.press(key);
            assert.equal(await page.evaluate(() => document.activeElement.dataset.row), `${row}`, key);
            assert.match(await page.$eval('#rechenweg_detail', (e) => e.innerText), new RegExp(`^Zeile ${row + 1}:`), key);
        }
        await page.close();
    });

    test('an address with junk or thousands of entries replays only what it can', async () => {
        const junk = ['b_X', '', 'b_B', '%zz', 'b_2', '<script>', 'b_ende', ...Array(5000).fill('b_10')].join(',');
        const { page, errors } = await open(`#${junk}`);
        const shown = await page.evaluate(() => [document.getElementById('e_ausgabe').value, location.hash]);
        assert.equal(shown[0], 'Fahrkarte: 3,30 €');
        const replayed = shown[1].slice(1).split(',');
        assert.deepEqual(replayed.slice(0, 2), ['b_B', 'b_2']);
        assert.ok(replayed.slice(2).every((c) => c === 'b_10') && replayed.length < 20, shown[1]);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('is a table that assistive technology reads by rows and columns', async () => {
        const { page } = await open('#b_A');
        const snapshot = await page.accessibility.snapshot({ root: await page.$('#rechenweg'), interestingOnly: false });
        assert.equal(snapshot.role, 'table');
        const named = (node, role) => [...(node.role === role ? [node.name] : []),
            ...(node.children ?? []).flatMap((child) => named(child, role))];
        assert.deepEqual(named(snapshot, 'columnheader'), headers);
        assert.ok(named(snapshot, 'row').length >= 3, 'the header row and the rows of the start and the zone');
        const landmark = await page.accessibility.snapshot({ root: await page.$('#rechenweg_view'), interestingOnly: false });
        assert.equal(landmark.name, 'Rechenweg');
        await page.close();
    });

    test('leaves the machine\'s own page as it was', async () => {
        const page = await browser.newPage();
        await page.goto(`${server.url}index.html`);
        const machinePage = await page.evaluate(async () => ({
            table: document.getElementById('rechenweg') !== null,
            links: document.querySelectorAll('a').length,
            mentions: (await (await fetch('index.html')).text()).includes('rechenweg'),
        }));
        assert.deepEqual(machinePage, { table: false, links: 0, mentions: false });
        await page.close();
    });
});

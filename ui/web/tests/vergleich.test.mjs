// The Rechenweg page's Vergleich, Fehlerkarte and Konstanten in headless Chromium, each checked
// against machines of the test's own: the Vergleich and the Konstanten in exact rational
// arithmetic rounded to each format, the Fehlerkarte against an enumeration of every sale in
// JavaScript's own binary64 (Number), binary32 (Math.fround) and BigInt cents, with the 80-bit
// type in exact arithmetic.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { equal, less, minus, negated, parseDecimal, plus, rounded } from './exact.mjs';
import { rechenwegPages, sale190 } from './rechenweg_page.mjs';
import { waitFor } from './harness.mjs';

const fares = { b_A: '1.80', b_B: '3.30', b_C: '4.70', b_D: '6.10', b_E: '7.40' };
const coins = { b_2: '2', b_1: '1', b_50: '0.50', b_20: '0.20', b_10: '0.10' }; // in the buttons' order
const zero = parseDecimal('0');

// Each type's money as exact rationals: a decimal constant becomes the type's nearest value, and
// each sum or difference is rounded as one operation of that type. Whole cents round nothing
// (0.001 is 0 cents, 0.09 is 9).
const toCents = (x) => { const n = x.num * 100n; const q = (n + (n >= 0n ? x.den / 2n : -x.den / 2n)) / x.den; return { num: q, den: 100n }; };
const exactTypes = [
    { name: '80 Bit', round: (x) => rounded(x, 64) },
    { name: '64 Bit', round: (x) => rounded(x, 53) },
    { name: '32 Bit', round: (x) => rounded(x, 24) },
    { name: 'Cent', constant: toCents, round: (x) => x },
].map((type) => ({
    name: type.name,
    constant: (text) => (type.constant ?? type.round)(parseDecimal(text)),
    add: (a, b) => type.round(plus(a, b)),
    sub: (a, b) => type.round(minus(a, b)),
    le: (a, b) => !less(b, a),
    positive: (a) => less(zero, a),
    negated,
}));

// The same four for the enumeration: Number, Math.fround (a sum of two floats rounded once more
// is the float sum: binary64 has more than twice the bits), BigInt cents, and the exact 80 bit.
const f = Math.fround;
const enumerationTypes = [
    exactTypes[0],
    { constant: Number, add: (a, b) => a + b, sub: (a, b) => a - b, le: (a, b) => a <= b, positive: (a) => a > 0, negated: (a) => -a },
    { constant: (t) => f(Number(t)), add: (a, b) => f(a + b), sub: (a, b) => f(a - b), le: (a, b) => a <= b, positive: (a) => a > 0, negated: (a) => -a },
    { constant: (t) => BigInt(Math.round(Number(t) * 100)), add: (a, b) => a + b, sub: (a, b) => a - b, le: (a, b) => a <= b, positive: (a) => a > 0n, negated: (a) => -a },
];

// The machine's change: largest coins first, 0,10 € while at least 0.09 is left.
function wechselgeld(type, amount) {
    let x = amount;
    const counts = [];
    for (const [coin, threshold] of [['1', '1'], ['0.50', '0.50'], ['0.20', '0.20'], ['0.10', '0.09']]) {
        let n = 0;
        while (type.le(type.constant(threshold), x)) { x = type.sub(x, type.constant(coin)); n += 1; }
        counts.push(n);
    }
    return counts;
}

const fareCovered = (type, eingeworfen, rest) => type.positive(eingeworfen) && type.le(rest, type.constant('0.001'));

// One type's machine after clicks that each reach it: its rest and its last payout.
function machineAfter(type, clicks) {
    let rest = type.constant('0');
    let eingeworfen = type.constant('0');
    let payout = null;
    const pay = (amount) => { payout = { amount, counts: wechselgeld(type, amount) }; eingeworfen = type.constant('0'); };
    for (const click of clicks) {
        if (fares[click]) rest = type.constant(fares[click]);
        if (coins[click]) {
            eingeworfen = type.add(eingeworfen, type.constant(coins[click]));
            rest = type.sub(rest, type.constant(coins[click]));
            if (fareCovered(type, eingeworfen, rest)) pay(type.negated(rest));
        }
        if (click === 'b_back') pay(eingeworfen);
    }
    return { rest, payout };
}

// The rows the Vergleich must show after clicks, as [type, rest, Rückgabe, counts…, wie Cent].
function expectedVergleich(clicks) {
    const machines = exactTypes.map((type) => machineAfter(type, clicks));
    const cent = machines.at(-1).payout;
    return machines.map(({ rest, payout }, i) => ({
        type: exactTypes[i].name, rest, amount: payout?.amount, counts: payout?.counts.map(String) ?? ['', '', '', ''],
        wieCent: payout ? (payout.counts.join() === cent.counts.join() ? 'ja' : 'nein') : '',
    }));
}

// A table's rows as their cells' texts, the header row first, each with its marked text and the
// length of the text before it.
function readRows(page, id) {
    return page.evaluate((id) => {
        const marked = (cell) => {
            const mark = cell.querySelector('mark');
            if (!mark) return { mark: null, before: -1 };
            const range = document.createRange();
            range.setStart(cell, 0);
            range.setEndBefore(mark);
            return { mark: mark.textContent, before: range.toString().length };
        };
        return [...document.getElementById(id).rows].map((row) => [...row.cells].map((cell) => ({
        text: cell.textContent, ...marked(cell),
        })));
    }, id);
}

async function assertVergleich(page, clicks) {
    const [head, ...rows] = await readRows(page, 'vergleich');
    assert.deepEqual(head.map((c) => c.text), ['Zahlentyp', 'rest', 'Rückgabe', 'anz_1', 'anz_50', 'anz_20', 'anz_10', 'wie Cent']);
    const expected = expectedVergleich(clicks);
    assert.equal(rows.length, expected.length);
    rows.forEach((row, i) => {
        const want = expected[i];
        const what = `${want.type} after ${clicks}`;
        assert.ok(row[0].text.startsWith(want.type), what);
        assert.ok(equal(parseDecimal(row[1].text), want.rest), `rest of ${what}: ${row[1].text}`);
        if (want.amount) assert.ok(equal(parseDecimal(row[2].text), want.amount), `Rückgabe of ${what}: ${row[2].text}`);
        else assert.equal(row[2].text, '', what);
        assert.deepEqual(row.slice(3, 7).map((c) => c.text), want.counts, what);
        assert.deepEqual([row[7].text, row[7].mark], [want.wieCent, want.wieCent === 'nein' ? 'nein' : null], what);
    });
}

// Every sale of up to n coins, as the test's own machines count it: by zone, how many there are
// and how many pay other coins in each floating-point type than in whole cents; and each type's
// first ten such sales, fewest coins first, then by zone and the buttons' order.
function enumerate(n) {
    const [cent] = enumerationTypes.slice(-1);
    const floats = enumerationTypes.slice(0, 3);
    const zones = Object.keys(fares).map((zone) => ({ zone, sales: 0, other: [0, 0, 0] }));
    const found = [];
    const walk = (zoneIndex, clicks, states) => {
        for (const coin of Object.keys(coins)) {
            const next = enumerationTypes.map((type, t) => ({
                eingeworfen: type.add(states[t].eingeworfen, type.constant(coins[coin])),
                rest: type.sub(states[t].rest, type.constant(coins[coin])),
            }));
            const sale = [...clicks, coin];
            const last = next.at(-1);
            if (fareCovered(cent, last.eingeworfen, last.rest)) {
                const centCounts = wechselgeld(cent, -last.rest).join();
                const other = floats.map((type, t) => !fareCovered(type, next[t].eingeworfen, next[t].rest)
                    || wechselgeld(type, type.negated(next[t].rest)).join() !== centCounts);
                zones[zoneIndex].sales += 1;
                other.forEach((o, t) => { zones[zoneIndex].other[t] += o ? 1 : 0; });
                found.push({ sale, other });
            } else if (sale.length - 1 < n) {
                walk(zoneIndex, sale, next);
            }
        }
    };
    Object.keys(fares).forEach((zone, z) => walk(z, [zone],
        enumerationTypes.map((type) => ({ eingeworfen: type.constant('0'), rest: type.constant(fares[zone]) }))));
    const sum = zones.reduce((s, z) => ({ zone: 'Summe', sales: s.sales + z.sales, other: s.other.map((o, t) => o + z.other[t]) }), { sales: 0, other: [0, 0, 0] });
    const ordered = found.map((entry, i) => ({ ...entry, i })).sort((a, b) => a.sale.length - b.sale.length || a.i - b.i);
    return {
        rows: [...zones, sum].map((z) => [z.zone.replace('b_', ''), z.sales, ...z.other].map(String)),
        examples: [0, 1, 2].map((t) => ordered.filter((e) => e.other[t]).slice(0, 10).map((e) => e.sale.join(','))),
    };
}

// "Suchen" for n coins: aria-busy as the click leaves it, then the counted map.
function search(page, n) {
    return page.evaluate(async (n) => {
        const table = document.getElementById('fehlerkarte');
        document.getElementById('hoechstens').value = n;
        document.getElementById('suchen').click();
        const busy = table.getAttribute('aria-busy');
        await new Promise((resolve) => {
            const check = () => table.getAttribute('aria-busy') === 'false' && resolve();
            new MutationObserver(check).observe(table, { attributes: true });
        });
        const progress = document.getElementById('fortschritt');
        return { busy, progress: [progress.value, progress.max], copy: !document.getElementById('fehlerkarte_kopieren').disabled };
    }, n);
}

function readExamples(page) {
    return page.evaluate(() => [...document.querySelectorAll('#beispiele > li')].map((item) => ({
        heading: item.querySelector('h3').textContent,
        links: [...item.querySelectorAll('a')].map((a) => ({ text: a.textContent, href: a.getAttribute('href') })),
    })));
}

describe('the Vergleich, the Fehlerkarte and the Konstanten on the Rechenweg page', () => {
    let pages;
    before(async () => { pages = await rechenwegPages(); });
    after(() => pages?.close());

    const cases = [
        { name: 'the README\'s sale', clicks: ['b_B', 'b_2', 'b_1', 'b_50'] },
        { name: 'the 1,90 € case', clicks: sale190 },
        { name: 'zone A paid with 2 €', clicks: ['b_A', 'b_2'] },
        { name: 'a money return', clicks: ['b_C', 'b_2', 'b_20', 'b_10', 'b_back'] },
    ];
    test('the tabs share the trail\'s room: the arrows go from page to page, and the trail comes back whole', async () => {
        const { page } = await pages.open(`#${sale190.join(',')}`);
        const shown = () => page.evaluate(() => ({
            pages: ['rechenweg', 'vergleich', 'konstanten'].filter((name) => !document.getElementById(`seite_${name}`).hidden),
            selected: document.querySelector('[role=tab][aria-selected=true]').id,
            focused: document.activeElement.id,
            rows: document.getElementById('rechenweg_body').rows.length,
            panel: JSON.stringify(document.getElementById('F_Quibel').getBoundingClientRect()),
        }));
        const start = await shown();
        await page.focus('#reiter_rechenweg');
        for (const [key, name] of [['ArrowRight', 'vergleich'], ['ArrowRight', 'konstanten'], ['ArrowRight', 'rechenweg'], ['End', 'konstanten'], ['Home', 'rechenweg']]) {
            await page.keyboard.press(key);
            const now = await shown();
            assert.deepEqual([now.pages, now.selected, now.focused, now.panel], [[name], `reiter_${name}`, `reiter_${name}`, start.panel], key);
        }
        await page.click('#reiter_vergleich');
        await page.click('#b_A'); // a click while the trail is hidden
        await page.click('#reiter_rechenweg');
        assert.ok((await shown()).rows > 10, 'the rows in sight made again');
        assert.equal(await page.evaluate(() => [...document.getElementById('rechenweg_body').rows].at(-1).cells[0].textContent), '7');
        await page.close();
    });

    for (const { name, clicks } of cases) {
        test(`the Vergleich after ${name} is exact in every type`, async () => {
            const { page, errors } = await pages.open(`#${clicks.join(',')}`);
            await page.click('#reiter_vergleich');
            await assertVergleich(page, clicks);
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('the Vergleich follows every click, step and new run', async () => {
        const { page } = await pages.open('#b_A');
        await page.click('#reiter_vergleich');
        const steps = [
            { act: () => page.click('#b_2'), clicks: ['b_A', 'b_2'] },
            { act: () => page.click('#zurueck'), clicks: ['b_A'] },
            { act: () => page.click('#vor'), clicks: ['b_A', 'b_2'] },
            { act: () => page.click('#b_B'), clicks: ['b_A', 'b_2', 'b_B'] },
            { act: () => page.click('#neu'), clicks: [] },
        ];
        for (const { act, clicks } of steps) {
            await act();
            await assertVergleich(page, clicks);
        }
        assert.equal(await page.evaluate(() => document.getElementById('seite_vergleich').hidden), false, 'the Vergleich stays in view');
        await page.close();
    });

    // Up to 3 coins only 64 bit pays other coins; from 4 on 80 and 32 bit do too.
    for (const n of [1, 2, 3, 4]) {
        test(`the Fehlerkarte for up to ${n} coins counts what an enumeration counts`, async () => {
            const { page, errors } = await pages.open();
            await page.click('#reiter_vergleich');
            assert.deepEqual(await search(page, n), { busy: 'true', progress: [18, 18], copy: true });
            const [head, ...rows] = await readRows(page, 'fehlerkarte');
            const expected = enumerate(n);
            assert.deepEqual(head.map((c) => c.text), ['Zone', 'Verkäufe', '80 Bit', '64 Bit', '32 Bit']);
            assert.deepEqual(rows.map((row) => row.map((c) => c.text)), expected.rows);
            assert.deepEqual(await readExamples(page), ['80 Bit', '64 Bit', '32 Bit'].map((heading, t) => ({
                heading, links: expected.examples[t].map((text) => ({ text, href: `rechenweg.html#${text}` })) })));
            assert.deepEqual(errors, []);
            await page.close();
        });
    }

    test('"Anhalten" stops the count, before its first slice and midway', async () => {
        const { page } = await pages.open();
        await page.click('#reiter_vergleich');
        const stopped = await page.evaluate(async () => {
            const $ = (id) => document.getElementById(id);
            const state = () => ({ busy: $('fehlerkarte').getAttribute('aria-busy'), steps: $('fortschritt').value,
                counts: [...$('fehlerkarte_body').rows].map((row) => row.cells[1].textContent).join(''),
                links: $('beispiele').querySelectorAll('a').length, suchen: !$('suchen').disabled, anhalten: !$('anhalten').disabled });
            const settled = () => new Promise((resolve) => setTimeout(resolve, 300));
            $('hoechstens').value = 10;
            $('suchen').click();
            $('anhalten').click();
            await settled();
            const atOnce = state();
            // Midway: as soon as a slice has shown its progress.
            const midway = new Promise((resolve) => new MutationObserver((_, observer) => {
                const steps = $('fortschritt').value;
                if (steps === 0) return;
                observer.disconnect();
                $('anhalten').click();
                resolve(steps);
            }).observe($('fortschritt'), { attributes: true, attributeFilter: ['value'] }));
            $('suchen').click();
            const at = await midway;
            await settled();
            return { atOnce, at, midway: state(), said: $('suche_hinweis').textContent };
        });
        const idle = { busy: 'false', counts: '', links: 0, suchen: true, anhalten: false };
        assert.deepEqual(stopped.atOnce, { ...idle, steps: 0 });
        assert.ok(stopped.at > 0 && stopped.at < 18, `stopped after ${stopped.at} steps`);
        assert.deepEqual(stopped.midway, { ...idle, steps: stopped.at });
        assert.equal(stopped.said, `Angehalten nach ${stopped.at} von 18 Schritten.`);
        await page.close();
    });

    test('an example\'s link opens its sale as a fresh run', async () => {
        const { page } = await pages.open(`#${sale190.join(',')}`);
        await page.click('#reiter_vergleich');
        await search(page, 2);
        const [, { links: [first] }] = await readExamples(page);
        assert.equal(first.text, 'b_A,b_2');
        await page.click('#beispiele a');
        await waitFor(page, () => location.hash === '#b_A,b_2' && document.getElementById('e_ausgabe').value === 'Fahrkarte: 1,80 €');
        assert.deepEqual(await page.evaluate(() => ['e_ausgabe', 'e_1', 'e_50', 'e_20', 'e_10'].map((id) => document.getElementById(id).value)),
            ['Fahrkarte: 1,80 €', '0', '0', '1', '0']);
        await assertVergleich(page, ['b_A', 'b_2']);
        await page.close();
    });

    test('the Konstanten hold each type\'s nearest value, marked from its first departing digit', async () => {
        const { page } = await pages.open();
        await page.click('#reiter_konstanten');
        const [head, ...rows] = await readRows(page, 'konstanten');
        assert.deepEqual(head.map((c) => c.text), ['Konstante', '80 Bit', '64 Bit', '32 Bit']);
        assert.deepEqual(rows.map((row) => row[0].text), ['1,80', '3,30', '4,70', '6,10', '7,40', '2,00', '1,00', '0,50', '0,20', '0,10', '0,09', '0,001']);
        for (const [constant, ...cells] of rows) {
            const decimal = parseDecimal(constant.text.replace(',', '.'));
            const places = constant.text.length - constant.text.indexOf(',') - 1;
            cells.forEach((cell, t) => {
                const value = exactTypes[t].constant(constant.text.replace(',', '.'));
                assert.ok(equal(parseDecimal(cell.text), value), `${constant.text} in ${exactTypes[t].name}: ${cell.text}`);
                // The decimal's own digits as the value reads them: 1,80 is 1.7999… below it.
                const below = less(value, decimal);
                const digits = below ? minus(decimal, parseDecimal(`1E-${places}`)) : decimal;
                const fraction = (digits.num % digits.den) * 10n ** BigInt(places) / digits.den;
                const ideal = `${digits.num / digits.den}.${fraction.toString().padStart(places, '0')}`
                    .padEnd(cell.text.length, below ? '9' : '0');
                const departs = [...cell.text].findIndex((c, i) => c !== ideal[i]);
                assert.equal(cell.before, departs, `${constant.text} in ${exactTypes[t].name}: ${cell.text}`);
            });
        }
        await page.close();
    });

    test('each copy button puts its table on the clipboard as it reads', async () => {
        const { page } = await pages.open('#b_A,b_2');
        await pages.browser.defaultBrowserContext().overridePermissions(pages.server.url.slice(0, -1),
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        await page.click('#reiter_vergleich');
        await search(page, 3);
        for (const [tab, table, button] of [['vergleich', 'vergleich', 'vergleich_kopieren'], ['vergleich', 'fehlerkarte', 'fehlerkarte_kopieren'], ['konstanten', 'konstanten', 'konstanten_kopieren']]) {
            await page.click(`#reiter_${tab}`);
            await page.click(`#${button}`);
            const copied = await page.evaluate(() => navigator.clipboard.readText());
            const rows = await readRows(page, table);
            assert.equal(copied, rows.map((row) => `${row.map((c) => c.text).join('\t')}\n`).join(''), button);
        }
        await page.close();
    });
});

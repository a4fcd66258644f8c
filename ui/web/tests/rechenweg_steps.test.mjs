// The Rechenweg page's run in headless Chromium: steps back and forward against the shorter run
// opened afresh, the next difference, and every kind of link.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { panelState, readTable, rechenwegPages, sale190 } from './rechenweg_page.mjs';
import { waitFor } from './harness.mjs';

// What a reader of the page sees: the panel, the whole trail, the Vergleich, the address.
async function shown(page) {
    return {
        panel: await panelState(page),
        trail: (await readTable(page)).rows,
        vergleich: await page.$eval('#vergleich_body', (body) => body.textContent),
        address: await page.evaluate(() => location.hash),
    };
}

const enabled = (page) => page.evaluate(() => Object.fromEntries(['zurueck', 'vor', 'unterschied', 'neu']
    .map((id) => [id, !document.getElementById(id).disabled])));

describe('the Rechenweg page, step by step and by its links', () => {
    let pages;
    before(async () => { pages = await rechenwegPages(); });
    after(() => pages?.close());

    test('steps back and forward to the run of the first clicks, as that run opened afresh', async () => {
        const { page } = await pages.open(`#${sale190.join(',')}`);
        const whole = await shown(page);
        const steps = [
            { press: () => page.click('#zurueck'), clicks: 5 },
            { press: () => page.keyboard.down('Control').then(() => page.keyboard.press('ArrowLeft')).then(() => page.keyboard.up('Control')), clicks: 4 },
            { press: () => page.click('#zurueck'), clicks: 3 },
            { press: () => page.click('#vor'), clicks: 4 },
        ];
        for (const { press, clicks } of steps) {
            await press();
            const { page: fresh } = await pages.open(`#${sale190.slice(0, clicks).join(',')}`);
            assert.deepEqual(await shown(page), await shown(fresh), `after ${clicks} clicks`);
            await fresh.close();
        }
        assert.deepEqual(await enabled(page), { zurueck: true, vor: true, unterschied: false, neu: true });
        for (let i = 0; i < 2; ++i) await page.click('#vor');
        assert.deepEqual(await shown(page), whole);
        assert.equal((await enabled(page)).vor, false);
        // A new click after stepping back drops the clicks after it, as an editor's undo does.
        await page.click('#zurueck');
        await page.click('#b_back');
        assert.equal(await page.evaluate(() => location.hash), `#${[...sale190.slice(0, 5), 'b_back'].join(',')}`);
        assert.equal((await enabled(page)).vor, false);
        await page.click('#neu');
        const { page: empty } = await pages.open();
        assert.deepEqual(await shown(page), await shown(empty));
        await page.close();
        await empty.close();
    });

    test('goes to the next difference: a payout unlike the whole cents\', a comparison that Dezimal decides otherwise', async () => {
        // Two sales of the 1,90 € case: in each the payout, whose coins are not the whole cents',
        // then the comparison x ≥ 0,20, highlighted whole; after the last the first again.
        const { page } = await pages.open(`#${[...sale190, ...sale190].join(',')}`);
        const { rows: [, ...rows], anders } = await readTable(page);
        const payouts = rows.flatMap((row, index) => (row[3] === '−rest' ? [index] : []));
        assert.equal(anders.length, 2);
        assert.equal(payouts.length, 2);
        for (const index of [payouts[0], anders[0], payouts[1], anders[1], payouts[0]]) {
            await page.click('#unterschied');
            const chosen = await page.evaluate(() => {
                const row = document.activeElement;
                const { top, bottom } = row.getBoundingClientRect();
                const box = document.getElementById('rechenweg_rows').getBoundingClientRect();
                const [first, ...lines] = document.getElementById('rechenweg_detail').innerText.split('\n');
                return { row: row.dataset.row, classes: [...row.classList].sort(), inView: top >= box.top && bottom <= box.bottom,
                    detail: first, last: lines.at(-1) };
            });
            const { last, ...where } = chosen;
            const highlighted = anders.includes(index);
            assert.deepEqual(where, { row: `${index}`, classes: highlighted ? ['anders', 'selected'] : ['selected'],
                inView: true, detail: `Zeile ${index + 1}: ${rows[index][3]}` });
            assert.match(last, highlighted ? /entscheidet anders$/ : /^Ganze Cent zahlen: .*andere Münzen/);
        }
        assert.match(rows[anders[0]][3], /^x ≥ 0,20 → nein$/);
        await page.close();
    });

    const links = [
        { name: 'percent escapes', hash: '#b_B%2Cb_1%2Cb%5F10', clicks: ['b_B', 'b_1', 'b_10'] },
        { name: 'empty entries, uncounted', hash: `#${','.repeat(30_000)}b_A,,b_2`, clicks: ['b_A', 'b_2'] },
        { name: 'as many entries as a link holds', hash: `#b_A,${Array(9_999).fill('b_X').join(',')}`, clicks: ['b_A'] },
        { name: 'more entries than a link holds', hash: `#b_A,${Array(10_000).fill('b_X').join(',')}`, clicks: [], says: /zu lang/ },
        { name: 'the address of a run too long for a link', hash: '#zu_lang', clicks: [], says: /zu lang/ },
    ];
    for (const { name, hash, clicks, says } of links) {
        test(`opens a link: ${name}`, async () => {
            const { page, errors } = await pages.open(hash);
            const { page: fresh } = await pages.open(clicks.length ? `#${clicks.join(',')}` : '');
            assert.deepEqual(await shown(page), await shown(fresh));
            const status = await page.$eval('#rechenweg_hinweis', (e) => e.textContent);
            if (says) assert.match(status, says); else assert.equal(status, '');
            assert.deepEqual(errors, []);
            await page.close();
            await fresh.close();
        });
    }

    test('a changed address starts afresh and replays it', async () => {
        const { page } = await pages.open('#b_A,b_2');
        await page.evaluate(() => { location.hash = '#b_B,b_1'; });
        await waitFor(page, () => document.getElementById('e_anzeige').value.includes('2,30'));
        const { page: fresh } = await pages.open('#b_B,b_1');
        assert.deepEqual(await shown(page), await shown(fresh));
        await page.close();
        await fresh.close();
    });

    test('a reload of a fresh run, and a fresh start after "Beenden", begin empty', async () => {
        const { page } = await pages.open('#b_A,b_2');
        await page.click('#neu');
        assert.equal(await page.evaluate(() => location.hash), '');
        await page.reload({ waitUntil: 'load' });
        await waitFor(page, () => window.Module?.calledRun === true);
        assert.equal((await readTable(page)).rows.at(-1)[0], '0');
        await page.click('#b_B');
        await page.click('#b_ende');
        assert.equal(await page.evaluate(() => location.hash), '');
        await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#beendet button')]);
        await waitFor(page, () => window.Module?.calledRun === true);
        assert.deepEqual(await page.evaluate(() => [location.hash, document.getElementById('e_anzeige').value]),
            ['', 'Wähle Tarifzone ...']);
        assert.equal((await readTable(page)).rows.at(-1)[0], '0');
        await page.close();
    });

    test('a run longer than a link holds says so, and its address opens no shorter run', async () => {
        const cycle = ['b_E', 'b_2', 'b_2', 'b_back'];
        const longest = Array.from({ length: 10_000 }, (_, i) => cycle[i % cycle.length]);
        const { page } = await pages.open(`#${longest.join(',')}`);
        assert.equal(await page.evaluate(() => location.hash.split(',').length), 10_000);
        await page.click('#b_E');
        assert.equal(await page.evaluate(() => location.hash), '#zu_lang');
        assert.match(await page.$eval('#rechenweg_hinweis', (e) => e.textContent), /zu lang für einen Link/);
        await page.click('#zurueck');
        assert.equal(await page.evaluate(() => location.hash), `#${longest.join(',')}`);
        assert.equal(await page.$eval('#rechenweg_hinweis', (e) => e.textContent), '');
        await page.close();
    });
});

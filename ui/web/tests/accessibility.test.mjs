// Both pages checked by axe-core (pinned in package-lock.json) against the WCAG 2.2 rules up to
// AA, in headless Chromium: the machine's page, and the Rechenweg's with a run and a row chosen,
// its Vergleich with a counted Fehlerkarte, and its Konstanten.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { rechenwegPages, sale190 } from './rechenweg_page.mjs';
import { openPage } from './harness.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const levels = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

async function violations(page) {
    await page.addScriptTag({ path: axeSource });
    return page.evaluate(async (tags) => {
        const results = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
        return { passed: results.passes.length > 10,
            violations: results.violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`) };
    }, levels);
}

describe('accessibility (axe-core, WCAG 2.2 AA)', () => {
    let pages;
    before(async () => { pages = await rechenwegPages(); });
    after(() => pages?.close());

    const views = [
        { name: 'the machine\'s page', open: () => openPage(pages.browser, `${pages.server.url}index.html`, 'de-DE', { width: 800, height: 600 }) },
        { name: 'the Rechenweg\'s page, a row chosen', open: async () => {
            const opened = await pages.open(`#${sale190.join(',')}`);
            await opened.page.click('#unterschied');
            return opened;
        } },
        { name: 'the Rechenweg\'s page on a phone', open: () => pages.open('#b_A', { width: 390, height: 844, isMobile: true }) },
        { name: 'the Vergleich with the Fehlerkarte counted', open: async () => {
            const opened = await pages.open('#b_A,b_2');
            await opened.page.click('#reiter_vergleich');
            await opened.page.evaluate(() => new Promise((resolve) => {
                const table = document.getElementById('fehlerkarte');
                new MutationObserver(() => table.getAttribute('aria-busy') === 'false' && resolve()).observe(table, { attributes: true });
                document.getElementById('suchen').click();
            }));
            return opened;
        } },
        { name: 'the Konstanten on a phone', open: async () => {
            const opened = await pages.open('', { width: 390, height: 844, isMobile: true });
            await opened.page.click('#reiter_konstanten');
            return opened;
        } },
    ];
    for (const { name, open } of views) {
        test(`${name} has no violations`, async () => {
            const { page } = await open();
            assert.deepEqual(await violations(page), { passed: true, violations: [] });
            await page.close();
        });
    }
});

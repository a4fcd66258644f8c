// The Fehlerkarte on the Rechenweg page in headless Chromium, for 8 and 10 coins (or the counts
// given): from the click on "Suchen" until the table is no longer aria-busy, the frames the page
// painted meanwhile and the longest time between two of them; beside it, in the same tab, the same
// enumeration written plainly in JavaScript (binary64 Numbers, Math.fround and BigInt cents, each
// sale's change paid on its own), as a ratio. Medians of RUNS (5) alternating runs.
//   node fehlerkarte.mjs PAGE_DIR [COINS...]
import { launch, openPage } from '../../ui/web/tests/harness.mjs';
import { host } from '../../ui/web/host.mjs';

const [pageDir, ...coinTexts] = process.argv.slice(2);
const coinCounts = (coinTexts.length ? coinTexts : ['8', '10']).map(Number);
const runs = Number(process.env.RUNS ?? 5);

// In the page: "Suchen" for n coins, timed to the end of the count, with the frames painted
// meanwhile; the table's Summe row.
function search(n) {
    const table = document.getElementById('fehlerkarte');
    document.getElementById('hoechstens').value = n;
    return new Promise((resolve) => {
        let last = performance.now();
        let longest = 0;
        let frames = 0;
        let counting = true;
        const frame = (now) => {
            longest = Math.max(longest, now - last);
            last = now;
            frames += 1;
            if (counting) requestAnimationFrame(frame);
        };
        const start = performance.now();
        new MutationObserver((_, observer) => {
            if (table.getAttribute('aria-busy') !== 'false') return;
            const ms = performance.now() - start;
            counting = false;
            observer.disconnect();
            resolve({ ms, frames, longest, sum: [...table.rows].at(-1).cells[1].textContent + '/' + [...[...table.rows].at(-1).cells].slice(2).map((c) => c.textContent).join('/') });
        }).observe(table, { attributes: true });
        requestAnimationFrame(frame);
        document.getElementById('suchen').click();
    });
}

// In the page: every sale of up to n coins, plainly: the rest carried from coin to coin (as any
// walk through the sales does), each sale's change counted on its own, in 64 bit, 32 bit and cents.
function plain(n) {
    const f = Math.fround;
    const fares64 = [1.8, 3.3, 4.7, 6.1, 7.4];
    const coins64 = [2, 1, 0.5, 0.2, 0.1];
    const fares32 = fares64.map(f);
    const coins32 = coins64.map(f);
    const faresCent = [180n, 330n, 470n, 610n, 740n];
    const coinsCent = [200n, 100n, 50n, 20n, 10n];
    const tol64 = 0.001;
    const tol32 = f(0.001);
    const [fifty32, twenty32, ten32, nine32] = [f(0.5), f(0.2), f(0.1), f(0.09)];
    // The four counts packed into one number.
    const change64 = (x) => {
        let counts = 0;
        while (x >= 1) { counts += 1e6; x -= 1; }
        while (x >= 0.5) { counts += 1e4; x -= 0.5; }
        while (x >= 0.2) { counts += 100; x -= 0.2; }
        while (x >= 0.09) { counts += 1; x -= 0.1; }
        return counts;
    };
    const change32 = (x) => {
        let counts = 0;
        while (x >= 1) { counts += 1e6; x = f(x - 1); }
        while (x >= fifty32) { counts += 1e4; x = f(x - fifty32); }
        while (x >= twenty32) { counts += 100; x = f(x - twenty32); }
        while (x >= nine32) { counts += 1; x = f(x - ten32); }
        return counts;
    };
    const changeCent = (x) => {
        let counts = 0;
        while (x >= 100n) { counts += 1e6; x -= 100n; }
        while (x >= 50n) { counts += 1e4; x -= 50n; }
        while (x >= 20n) { counts += 100; x -= 20n; }
        while (x >= 9n) { counts += 1; x -= 10n; }
        return counts;
    };
    let sales = 0;
    let other64 = 0;
    let other32 = 0;
    const walk = (left, rest64, in64, rest32, in32, restCent, inCent) => {
        for (let coin = 0; coin < 5; ++coin) {
            const r64 = rest64 - coins64[coin];
            const e64 = in64 + coins64[coin];
            const r32 = f(rest32 - coins32[coin]);
            const e32 = f(in32 + coins32[coin]);
            const rCent = restCent - coinsCent[coin];
            const eCent = inCent + coinsCent[coin];
            if (eCent > 0n && rCent <= 0n) {
                const cent = changeCent(-rCent);
                sales += 1;
                if (!(e64 > 0 && r64 <= tol64) || change64(-r64) !== cent) other64 += 1;
                if (!(e32 > 0 && r32 <= tol32) || change32(-r32) !== cent) other32 += 1;
            } else if (left > 1) {
                walk(left - 1, r64, e64, r32, e32, rCent, eCent);
            }
        }
    };
    const start = performance.now();
    for (let zone = 0; zone < 5; ++zone) walk(n, fares64[zone], 0, fares32[zone], 0, faresCent[zone], 0n);
    return { ms: performance.now() - start, sales, other64, other32 };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await host(pageDir);
const browser = await launch();
try {
    const { page } = await openPage(browser, `${server.url}rechenweg.html`, 'de-DE', { width: 1366, height: 768 });
    await page.waitForFunction(() => window.Module?.calledRun === true);
    await page.click('#reiter_vergleich');
    for (const n of coinCounts) {
        const page_ = [];
        const plain_ = [];
        for (let run = 0; run < runs; ++run) {
            page_.push(await page.evaluate(search, n));
            plain_.push(await page.evaluate(plain, n));
        }
        const { sum } = page_[0];
        const [sales, , other64, other32] = sum.split('/').map(Number);
        const { sales: plainSales, other64: p64, other32: p32 } = plain_[0];
        if (sales !== plainSales || other64 !== p64 || other32 !== p32) {
            throw new Error(`the counts differ: page ${sum}, plain ${JSON.stringify(plain_[0])}`);
        }
        const ms = median(page_.map((r) => r.ms));
        const plainMs = median(plain_.map((r) => r.ms));
        console.log(`${n} coins, ${sales} sales: page ${ms.toFixed(1)} ms (${median(page_.map((r) => r.frames))} frames painted,`
            + ` longest between two ${median(page_.map((r) => r.longest)).toFixed(1)} ms, worst run ${Math.max(...page_.map((r) => r.longest)).toFixed(1)} ms);`
            + ` plain JavaScript ${plainMs.toFixed(1)} ms; ratio ${(ms / plainMs).toFixed(3)}`);
    }
} finally {
    await browser.close();
    await server.close();
}

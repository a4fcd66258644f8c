// The page in Debian's Chromium, Firefox ESR and WebKitGTK, driven as a user would: what it shows
// at start, its looks and keyboard, and whole sales click by click, in two languages with
// different money formats. One table of cases, run in every engine.
//   node --test ui/web/tests/   (PAGE_DIR: the built page, default build/web; PAGE_ENGINES: some)
// WebKit needs an X display (scripts/test-web starts one).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { engines, waitFor } from './harness.mjs';
import { host } from '../host.mjs';

const pageDir = process.env.PAGE_DIR ?? fileURLToPath(new URL('../../../build/web/', import.meta.url));

// The core's Intl test beside its program, which finds its .wasm from there; its output kept.
const runner = '<script>var lines = []; var Module = { print: (l) => lines.push(l), printErr: (l) => lines.push(l) };</script>'
    + '<script src="browser_currency_test.js"></script>';

// What the page must show: the independent table of expected looks that the desktop tests share,
// written as JSON by the build (never the product's own layout table).
const looks = JSON.parse(readFileSync(process.env.EXPECTED_LOOKS ?? join(pageDir, 'ui/web/tests/expected_looks.json'), 'utf8'));
const controls = looks.controls.map((c) => ({
    ...c,
    text: c.caption,
    enabled: c.start_enabled,
    tabIndex: c.tab_stop ? c.tab_order + 1 : undefined, // HTML's tab order starts at 1
}));
const panelWidth = looks.window.client_width;

// The CSS a colour of the table asks for: "#RRGGBB" as the browser computes it, or a system colour.
const cssColour = (colour) => (colour.startsWith('#')
    ? `rgb(${[1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16)).join(', ')})`
    : colour);
// The generic family after a Windows face and its stand-in.
const generic = { Arial: 'sans-serif', 'Times New Roman': 'serif', 'Lucida Console': 'monospace' };

// Every control as the user sees it, its box relative to the panel in the panel's own pixels
// (WebKit answers unzoomed boxes inside a CSS zoom, the others zoomed ones); `inFrame`: the page
// in the test's frame. As a list: WebKit's driver does not keep the order of an object's keys.
async function shown(page, inFrame = false) {
    const controlsShown = await page.evaluate((frame) => {
        const doc = frame ? document.querySelector('iframe').contentDocument : document;
        const panel = doc.getElementById('F_Quibel');
        if (!panel) return null;
        const origin = panel.getBoundingClientRect();
        const scale = panel.offsetWidth / origin.width;
        return [...panel.children].map((e) => {
            const box = e.getBoundingClientRect();
            const style = getComputedStyle(e);
            return [e.id, {
                text: e.tagName === 'INPUT' ? e.value : e.textContent,
                enabled: !e.disabled,
                left: (box.left - origin.left) * scale, top: (box.top - origin.top) * scale,
                width: box.width * scale, height: box.height * scale,
                family: style.fontFamily.replaceAll('"', ''), size: style.fontSize, weight: style.fontWeight,
                color: style.color, background: style.backgroundColor,
                border: ['Top', 'Right', 'Bottom', 'Left'].map((side) => ({
                    width: parseFloat(style[`border${side}Width`]), style: style[`border${side}Style`],
                    color: style[`border${side}Color`],
                })),
                tabIndex: e.tabIndex, tag: e.tagName, readOnly: e.readOnly,
            }];
        });
    }, inFrame);
    return controlsShown && Object.fromEntries(controlsShown);
}

// What a CSS colour computes to here (the system colours follow the browser's theme).
function computed(page, colour) {
    return page.evaluate((c) => {
        const probe = document.createElement('div');
        probe.style.backgroundColor = c;
        document.body.append(probe);
        const value = getComputedStyle(probe).backgroundColor;
        probe.remove();
        return value;
    }, colour);
}

// The RGB after each of `layers` (CSS colours) is painted over the ones before it, on white, as
// the page's canvas reads them: it takes any CSS syntax and lays a translucent colour (WebKit's
// GrayText) over what is beneath it.
function painted(page, layers) {
    return page.evaluate((colours) => {
        const context = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
        return ['white', ...colours].map((c) => {
            context.fillStyle = c;
            context.fillRect(0, 0, 1, 1);
            return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
        }).slice(1);
    }, layers);
}

// WCAG's contrast ratio of a computed colour on another, as painted.
async function contrast(page, foreground, background) {
    const [below, above] = await painted(page, [background, foreground]);
    const luminance = (rgb) => rgb.map((v) => v / 255)
        .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
        .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const [light, dark] = [luminance(below), luminance(above)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// What a blend of the table paints here, from what its two system colours paint.
async function blended(page, { base, base_percent: share, other }) {
    const [[first], [second]] = [await painted(page, [base]), await painted(page, [other])];
    return first.map((v, i) => Math.round((v * share + second[i] * (100 - share)) / 100));
}

const zones = ['b_A', 'b_B', 'b_C', 'b_D', 'b_E'];
const coins = ['b_2', 'b_1', 'b_50', 'b_20', 'b_10'];
const prompt = 'Wähle Tarifzone ...';
const outOfService = '    ... außer Betrieb ...';

// The machine's controls as they must look: the tray and change field as the last sale left them.
function machineView({ anzeige, zonesOn, coinsOn, backOn, ticket = null, change = null, counts = ['', '', '', ''] }) {
    return {
        e_anzeige: anzeige,
        e_ausgabe: ticket === null ? 'Ausgabefach ...' : `Fahrkarte: ${ticket}`,
        e_wechsel: change === null ? 'Wechselgeld ...' : `Rückgabe: ${change}`,
        tray: ticket === null ? 'window' : 'red',
        changeColour: change === null ? 'window' : 'yellow',
        e_1: counts[0], e_50: counts[1], e_20: counts[2], e_10: counts[3],
        ...Object.fromEntries(zones.map((z) => [z, zonesOn])),
        ...Object.fromEntries(coins.map((c) => [c, coinsOn])),
        b_back: backOn,
        b_ende: true,
    };
}

// The page in a frame of `width` CSS pixels, as on a screen that narrow: its own viewport, whatever
// size the engine lets a window shrink to; resolves to what the frame shows.
function framed(page, width) {
    return page.evaluate((w) => new Promise((resolve) => {
        document.querySelector('iframe')?.remove();
        const iframe = document.createElement('iframe');
        iframe.style.cssText = `width:${w}px;height:400px;border:0`;
        iframe.addEventListener('load', () => {
            const doc = iframe.contentDocument;
            const panel = doc.getElementById('F_Quibel');
            resolve({
                innerWidth: iframe.contentWindow.innerWidth,
                scrollWidth: doc.documentElement.scrollWidth,
                zoom: Number(getComputedStyle(panel).zoom),
                origin: [panel.getBoundingClientRect().left, panel.getBoundingClientRect().top],
            });
        }, { once: true });
        iframe.src = 'index.html';
        document.body.append(iframe);
    }), width);
}

const languages = [
    { language: 'de-DE', currency: 'EUR' },
    { language: 'de-CH', currency: 'CHF' },
];

for (const engine of engines) {
    describe(`the page in ${engine.name}`, () => {
        let server;
        let browser;
        before(async () => {
            server = await host(pageDir, { pages: { '/core/tests/runner.html': runner } });
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await server?.close();
        });

        for (const { language, currency } of languages) {
            describe(`in ${language}`, () => {
                let colours;
                const open = (path = 'index.html') => browser.open(`${server.url}${path}`, language);

                // What Intl itself writes for the amount in this language and currency, two decimals.
                const money = (page, amount) => page.evaluate((a, c) => new Intl.NumberFormat(undefined, {
                    style: 'currency', currency: c, minimumFractionDigits: 2, maximumFractionDigits: 2,
                }).format(a), amount, currency);

                async function expectView(page, expected, step) {
                    const now = await shown(page);
                    colours ??= Object.fromEntries(await Promise.all(Object.entries(looks.machine_colours)
                        .map(async ([name, colour]) => [name, await computed(page, cssColour(colour))])));
                    const actual = {
                        e_anzeige: now.e_anzeige.text, e_ausgabe: now.e_ausgabe.text, e_wechsel: now.e_wechsel.text,
                        tray: Object.keys(colours).find((k) => colours[k] === now.e_ausgabe.background),
                        changeColour: Object.keys(colours).find((k) => colours[k] === now.e_wechsel.background),
                        e_1: now.e_1.text, e_50: now.e_50.text, e_20: now.e_20.text, e_10: now.e_10.text,
                        ...Object.fromEntries([...zones, ...coins, 'b_back', 'b_ende'].map((b) => [b, now[b].enabled])),
                    };
                    assert.deepEqual(actual, expected, `after ${step}`);
                    for (const count of ['e_1', 'e_50', 'e_20', 'e_10']) {
                        assert.equal(now[count].enabled, false, `${count} stays disabled after ${step}`);
                    }
                }

                async function clickAndExpect(page, button, expected) {
                    await page.click(`#${button}`);
                    await expectView(page, expected, button);
                }

                test('its language is the one set, and its currency that of the region', async () => {
                    const page = await open();
                    const resolved = await page.evaluate(() => new Intl.NumberFormat().resolvedOptions().locale);
                    assert.equal(resolved, language);
                    await page.click('#b_C');
                    await page.click('#b_2');
                    const shownText = (await shown(page)).e_anzeige.text;
                    assert.equal(shownText, await money(page, 2.7));
                    assert.match(shownText, currency === 'EUR' ? /€$/ : /^CHF/);
                    if (page.errors) assert.deepEqual(page.errors, []);
                    await page.close();
                });

                test('writes a table of amounts as Intl does (the core\'s own test, run in this browser)', async () => {
                    const page = await open('core/tests/runner.html');
                    const output = await page.evaluate(() => lines.join('\n'));
                    assert.match(output, /\[ {2}PASSED {2}\] 2 tests\./, output);
                    assert.doesNotMatch(output, /FAILED/, output);
                    await page.close();
                });

                test('starts with every control in place, in its start state', async () => {
                    const page = await open();
                    assert.equal(await page.evaluate(() => document.title), looks.window.caption);
                    const panel = await page.evaluate(() => [document.getElementById('F_Quibel').offsetWidth,
                        document.getElementById('F_Quibel').offsetHeight]);
                    assert.deepEqual(panel, [panelWidth, looks.window.client_height], 'the panel');
                    const now = await shown(page);
                    assert.deepEqual(Object.keys(now), controls.map((c) => c.name), 'creation order');
                    for (const c of controls) {
                        const s = now[c.name];
                        assert.deepEqual([s.left, s.top, s.height], [c.left, c.top, c.height], `${c.name} box`);
                        // A label grows to fit its caption unless it keeps its size.
                        assert.ok(c.grows ? s.width >= c.width : s.width === c.width, `${c.name} width ${s.width}`);
                        assert.equal(s.text, c.text, `${c.name} text`);
                        assert.equal(s.enabled, c.enabled, `${c.name} enabled`);
                        if (c.tabIndex) assert.equal(s.tabIndex, c.tabIndex, `${c.name} tab order`);
                        if (c.kind === 'text_field') assert.ok(s.tag === 'INPUT' && s.readOnly, `${c.name} read-only input`);
                        if (c.kind === 'button') assert.equal(s.tag, 'BUTTON', c.name);
                    }
                    assert.equal(now.Fahrkartenautomat.tabIndex, -1, 'the title panel is no tab stop');
                    const icon = await page.evaluate(async () => {
                        const link = document.querySelector('link[rel=icon]');
                        const response = await fetch(link.href);
                        return [response.ok, response.headers.get('Content-Type'), (await response.text()).includes('<svg')];
                    });
                    assert.deepEqual(icon, [true, 'image/svg+xml', true]);
                    await page.close();
                });

                test('asks for the Windows faces and gets their stand-ins', async () => {
                    const page = await open();
                    const now = await shown(page);
                    for (const c of controls) {
                        const family = `${c.face}, ${looks.faces[c.face]}, ${generic[c.face]}`;
                        assert.deepEqual([now[c.name].family, now[c.name].size, now[c.name].weight],
                            [family, `${c.pixel_size}px`, c.bold ? '700' : '400'], c.name);
                    }
                    // The faces really used: only DevTools tells.
                    if (page.devtools) {
                        const { devtools } = page;
                        await devtools.send('DOM.enable');
                        await devtools.send('CSS.enable');
                        const { root } = await devtools.send('DOM.getDocument');
                        for (const c of controls.filter((x) => x.caption !== '')) {
                            const { nodeId } = await devtools.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${c.name}` });
                            const { fonts: used } = await devtools.send('CSS.getPlatformFontsForNode', { nodeId });
                            assert.equal(used[0]?.familyName, looks.faces[c.face], c.name);
                        }
                    }
                    await page.close();
                });

                test('paints the fixed colours as RGB and the system roles in the theme\'s colours', async () => {
                    const page = await open();
                    const now = await shown(page);
                    const panel = await page.evaluate(() => {
                        const style = getComputedStyle(document.getElementById('F_Quibel'));
                        return [style.color, style.backgroundColor];
                    });
                    assert.deepEqual(panel, [await computed(page, looks.window.text_colour),
                        await computed(page, looks.window.background)], 'the panel');
                    const fieldBackground = await computed(page, looks.machine_colours.window);
                    for (const c of controls) {
                        // A label's or field's text is the panel's unless it has its own (a button's is the
                        // theme's button text); a field's background is the machine's window colour.
                        const text = c.text_colour === '' ? panel[0] : await computed(page, cssColour(c.text_colour));
                        if (c.start_enabled && c.kind !== 'button') assert.equal(now[c.name].color, text, `${c.name} text colour`);
                        const blend = looks.browser_blends[c.background];
                        if (blend) {
                            // Each channel to within the rounding of a mix.
                            const [background] = await painted(page, [now[c.name].background]);
                            const expected = await blended(page, blend);
                            assert.ok(background.every((v, i) => Math.abs(v - expected[i]) <= 1),
                                `${c.name} background ${background} for ${c.background} ${expected}`);
                        } else if (c.background !== '') {
                            assert.equal(now[c.name].background, await computed(page, cssColour(c.background)), `${c.name} background`);
                        } else if (c.kind === 'text_field') {
                            assert.equal(now[c.name].background, fieldBackground, `${c.name} background`);
                        }
                    }
                    for (const name of ['Label1', 'Label2', 'Fahrkartenautomat']) {
                        assert.deepEqual([now[name].color, now[name].background], ['rgb(255, 255, 255)', 'rgb(0, 0, 128)'], name);
                    }
                    for (const name of ['e_anzeige', 'e_ausgabe', 'e_wechsel']) {
                        assert.deepEqual([now[name].color, now[name].background], ['rgb(0, 0, 0)', await computed(page, 'Window')], name);
                    }
                    for (const name of ['Label3', 'Label4', 'Label5', 'Label6']) {
                        assert.notEqual(now[name].background, now[name].color, `${name} is readable`);
                    }
                    await page.close();
                });

                test('keeps the disabled count fields readable and every field\'s border visible', async () => {
                    const page = await open();
                    const now = await shown(page);
                    const panel = await page.evaluate(() => getComputedStyle(document.getElementById('F_Quibel')).backgroundColor);
                    for (const name of ['e_1', 'e_50', 'e_20', 'e_10']) {
                        assert.equal(now[name].enabled, false, name);
                        const ratio = await contrast(page, now[name].color, now[name].background);
                        assert.ok(ratio >= 4.5, `${name}: ${now[name].color} on ${now[name].background} is ${ratio.toFixed(2)}:1`);
                    }
                    for (const name of ['e_anzeige', 'e_ausgabe', 'e_wechsel', 'e_1', 'e_50', 'e_20', 'e_10']) {
                        for (const [side, edge] of ['top', 'right', 'bottom', 'left'].entries()) {
                            const { width, style, color } = now[name].border[side];
                            assert.ok(width >= 1 && style !== 'none' && style !== 'hidden', `${name} ${edge}: ${width} ${style}`);
                            for (const [against, colour] of [['the panel', panel], ['the field', now[name].background]]) {
                                const ratio = await contrast(page, color, colour);
                                assert.ok(ratio >= 1.5, `${name} ${edge} border ${color} against ${against}: ${ratio.toFixed(2)}:1`);
                            }
                        }
                    }
                    await page.close();
                });

                test('names every field for assistive technology as the desktop does', { skip: !engine.devtools && 'needs DevTools' }, async () => {
                    const page = await open();
                    for (const c of controls.filter((x) => x.tab_stop)) {
                        const node = await page.puppeteer.accessibility.snapshot({
                            root: await page.puppeteer.$(`#${c.name}`), interestingOnly: false,
                        });
                        assert.equal(node?.name, c.accessible_name, c.name);
                    }
                    await page.close();
                });

                test('moves focus in the tab order past disabled controls; Space and Enter press', async () => {
                    const page = await open();
                    const focused = async (presses, shift = false) => {
                        const ids = [];
                        for (let i = 0; i < presses; ++i) {
                            await page.press('Tab', { shift });
                            ids.push(await page.evaluate(() => document.activeElement?.id));
                        }
                        return ids;
                    };
                    assert.deepEqual(await focused(9),
                        ['e_anzeige', 'b_A', 'b_B', 'b_C', 'b_D', 'b_E', 'b_ende', 'e_ausgabe', 'e_wechsel']);
                    const outline = await page.evaluate(() => getComputedStyle(document.activeElement, null).outlineStyle);
                    assert.notEqual(outline, 'none', 'focus is visible');
                    assert.deepEqual(await focused(8, true),
                        ['e_ausgabe', 'b_ende', 'b_E', 'b_D', 'b_C', 'b_B', 'b_A', 'e_anzeige']);
                    await page.evaluate(() => document.getElementById('b_B').focus());
                    await page.press('Space');
                    assert.equal((await shown(page)).e_anzeige.text, '3,30 €');
                    assert.deepEqual(await focused(4), ['b_C', 'b_2', 'b_1', 'b_50']);
                    await page.press('Enter');
                    assert.equal((await shown(page)).e_anzeige.text, await money(page, 2.8));
                    await page.close();
                });

                test('sells a ticket with change, click by click', async () => {
                    const page = await open();
                    await expectView(page, machineView({ anzeige: prompt, zonesOn: true, coinsOn: false, backOn: false }), 'start');
                    await clickAndExpect(page, 'b_B', machineView({ anzeige: '3,30 €', zonesOn: true, coinsOn: true, backOn: false }));
                    await clickAndExpect(page, 'b_2', machineView({ anzeige: await money(page, 1.3), zonesOn: false, coinsOn: true, backOn: true }));
                    await clickAndExpect(page, 'b_1', machineView({ anzeige: await money(page, 0.3), zonesOn: false, coinsOn: true, backOn: true }));
                    const sold = { ticket: '3,30 €', change: await money(page, 0.2), counts: ['0', '0', '1', '0'] };
                    await clickAndExpect(page, 'b_50', machineView({ anzeige: prompt, zonesOn: true, coinsOn: false, backOn: false, ...sold }));
                    // The next zone choice empties the tray.
                    await clickAndExpect(page, 'b_A', machineView({ anzeige: '1,80 €', zonesOn: true, coinsOn: true, backOn: false }));
                    const stored = await page.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]);
                    assert.deepEqual(stored, [0, 0, ''], 'nothing is saved');
                    await page.close();
                });

                test('returns the money inserted', async () => {
                    const page = await open();
                    await clickAndExpect(page, 'b_E', machineView({ anzeige: '7,40 €', zonesOn: true, coinsOn: true, backOn: false }));
                    await clickAndExpect(page, 'b_2', machineView({ anzeige: await money(page, 5.4), zonesOn: false, coinsOn: true, backOn: true }));
                    await clickAndExpect(page, 'b_2', machineView({ anzeige: await money(page, 3.4), zonesOn: false, coinsOn: true, backOn: true }));
                    await clickAndExpect(page, 'b_back', machineView({
                        anzeige: prompt, zonesOn: true, coinsOn: false, backOn: false, change: await money(page, 4), counts: ['4', '0', '0', '0'],
                    }));
                    await page.close();
                });

                test('goes out of service after the 19th ticket of zone A paid with 2 €, and Beenden ends it', async () => {
                    const page = await open();
                    const sold = { ticket: '1,80 €', change: await money(page, 0.2), counts: ['0', '0', '1', '0'] };
                    for (let sale = 1; sale <= 19; ++sale) {
                        await clickAndExpect(page, 'b_A', machineView({ anzeige: '1,80 €', zonesOn: true, coinsOn: true, backOn: false }));
                        const last = sale === 19;
                        await clickAndExpect(page, 'b_2', machineView({
                            anzeige: last ? outOfService : prompt, zonesOn: !last, coinsOn: false, backOn: false, ...sold,
                        }));
                    }
                    // A script that kept the buttons can still enable and click them once the panel is gone.
                    await page.evaluate(() => {
                        window.keptButtons = [...document.querySelectorAll('#F_Quibel button')];
                        window.errorsAfterEnd = [];
                        window.addEventListener('error', (event) => window.errorsAfterEnd.push(event.message));
                    });
                    await page.click('#b_ende');
                    const ended = await page.evaluate(() => {
                        for (const button of window.keptButtons) {
                            button.disabled = false;
                            button.click();
                        }
                        return {
                            panel: document.getElementById('F_Quibel') === null,
                            message: document.getElementById('beendet').innerText,
                            visible: document.getElementById('beendet').checkVisibility(),
                            focused: document.activeElement.textContent,
                            errors: window.errorsAfterEnd,
                        };
                    });
                    assert.deepEqual(ended, {
                        panel: true, message: 'Das Programm ist beendet.\n\nNeu starten', visible: true, focused: 'Neu starten', errors: [],
                    });
                    // A mark of the old document: gone once the fresh one is there.
                    await page.evaluate(() => { window.beforeRestart = true; });
                    await page.click('#beendet button');
                    await waitFor(page, () => window.beforeRestart === undefined && window.Module?.calledRun === true);
                    await expectView(page, machineView({ anzeige: prompt, zonesOn: true, coinsOn: false, backOn: false }), 'a fresh start');
                    await page.close();
                });

                test('scales the whole panel on a narrow screen (360 px) instead of rearranging it', async () => {
                    const page = await open();
                    // Where the panel just fits it keeps its size; one pixel less and it shrinks.
                    const full = panelWidth + 16;
                    assert.equal((await framed(page, full)).zoom, 1, `${full} px`);
                    assert.ok((await framed(page, full - 1)).zoom < 1, `${full - 1} px`);
                    const width = 360;
                    const frame = await framed(page, width);
                    assert.equal(frame.innerWidth, width);
                    assert.ok(frame.scrollWidth <= width, `no sideways scrolling: ${frame.scrollWidth}`);
                    const fits = (width - 16) / panelWidth;
                    assert.ok(frame.zoom <= fits + 1e-4 && frame.zoom > fits - 0.03, `scale ${frame.zoom} for ${fits}`);
                    // In the panel's own pixels the boxes are those of a wide screen.
                    const now = await shown(page, true);
                    for (const name of ['b_back', 'e_wechsel', 'Fahrkartenautomat', 'e_10']) {
                        const c = controls.find((x) => x.name === name);
                        for (const side of ['left', 'top', 'width', 'height']) {
                            assert.ok(Math.abs(now[name][side] - c[side]) < 1, `${name} ${side}: ${now[name][side]}`);
                        }
                    }
                    // And each control is painted (hit) where the scale puts its centre.
                    const hit = await page.evaluate((points) => {
                        const doc = document.querySelector('iframe').contentDocument;
                        return points.map(([x, y]) => doc.elementFromPoint(x, y)?.id);
                    }, controls.map((c) => [frame.origin[0] + (c.left + c.width / 2) * frame.zoom,
                        frame.origin[1] + (c.top + c.height / 2) * frame.zoom]));
                    assert.deepEqual(hit, controls.map((c) => c.name));
                    await page.close();
                });
            });
        }
    });
}

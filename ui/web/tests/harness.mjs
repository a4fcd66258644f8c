// What the page tests, the screenshot and the benchmark share: the browser engines (Debian's
// Chromium, Firefox ESR and WebKitGTK), each driven through one small interface: a browser opens
// pages in a language; a page evaluates functions, clicks elements and presses keys.
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Session, startDriver } from './webdriver.mjs';

// Debian's Chromium, headless, started the same way each time.
export function launch() {
    const root = process.getuid?.() === 0;
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        timeout: 30_000,
        protocolTimeout: 30_000,
        args: [
            ...(root ? ['--no-sandbox'] : []), // Chromium refuses its sandbox to root
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--no-first-run',
            '--disable-quic',
            '--font-render-hinting=none',
        ],
    });
}

// Chromium's tab in `language`: Intl's default locale moves with DevTools' locale override, and
// so does the page's money format. Resolves to the DevTools session.
export async function chromiumLanguage(page, language) {
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setLocaleOverride', { locale: language });
    return devtools;
}

// A new Chromium tab in `language` at `viewport` (the screenshot's and the benchmark's).
export async function openPage(browser, url, language, viewport = { width: 520, height: 340 }) {
    const tab = await openTab(browser, url, async (page) => {
        await page.setViewport(viewport);
        return chromiumLanguage(page, language);
    });
    return { page: tab.puppeteer, devtools: tab.devtools, errors: tab.errors };
}

// Polls until `fn` is true in the page; a page between two documents counts as not yet.
export async function waitFor(page, fn, timeout = 15_000) {
    const until = Date.now() + timeout;
    for (;;) {
        if (await page.evaluate(fn).catch(() => false)) return;
        if (Date.now() > until) throw new Error(`timed out waiting for ${fn}`);
        await sleep(20);
    }
}

// The WebAssembly side has taken over the panel once the machine has wired its buttons.
export function ready(page) {
    return waitFor(page, () => window.Module?.calledRun === true);
}

// A puppeteer page as the tests drive it, for Chromium (DevTools) and Firefox (WebDriver BiDi).
function puppeteerPage(page, errors, devtools = null) {
    return {
        errors,
        devtools,
        puppeteer: page,
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        click: (selector) => page.click(selector),
        async press(key, { shift = false } = {}) {
            if (shift) await page.keyboard.down('Shift');
            await page.keyboard.press(key === 'Space' ? ' ' : key);
            if (shift) await page.keyboard.up('Shift');
        },
        close: () => page.close(),
    };
}

// A new puppeteer tab at `url`, set up by `prepare` (its language) first; `prepare` resolves to
// the tab's DevTools session where there is one.
async function openTab(browser, url, prepare) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const devtools = await prepare(page);
    await page.goto(url, { waitUntil: 'load', timeout: 15_000 });
    const driven = puppeteerPage(page, errors, devtools);
    await ready(driven);
    return driven;
}

async function chromium() {
    const browser = await launch();
    return {
        open: (url, language) => openTab(browser, url, (page) => chromiumLanguage(page, language)),
        close: () => browser.close(),
    };
}

// Engines whose language is fixed when the browser starts: one browser at a time, started by
// `start(language)` when the tests move to a language, the one before closed.
function browserPerLanguage(start) {
    let current = null; // { language, browser }
    return {
        async in(language) {
            if (current?.language !== language) {
                await current?.browser.close();
                current = null;
                current = { language, browser: await start(language) };
            }
            return current.browser;
        },
        close: () => current?.browser.close(),
    };
}

// Firefox ESR headless, over WebDriver BiDi. Its Intl speaks the language of the regional
// settings, which its profile has it take from its environment; navigator.language follows the
// profile's accepted languages. Every ESR honours both (ESR 140's BiDi has no locale override, and
// intl.locale.requested only picks among the translations packaged: en-US).
async function firefox() {
    const browsers = browserPerLanguage((language) => puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true,
        timeout: 30_000,
        protocolTimeout: 30_000,
        extraPrefsFirefox: { 'intl.regional_prefs.use_os_locales': true, 'intl.accept_languages': language },
        env: { ...process.env, LC_ALL: `${language.replace('-', '_')}.UTF-8` },
    }));
    return {
        open: async (url, language) => openTab(await browsers.in(language), url, async () => null),
        close: () => browsers.close(),
    };
}

const multiarch = { x64: 'x86_64-linux-gnu', arm64: 'aarch64-linux-gnu' }[process.arch];
const miniBrowser = process.env.WEBKIT_BROWSER ?? `/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`;

// WebKitGTK's MiniBrowser through WebKitWebDriver, on the X display the caller provides (it has
// no headless mode). Its Intl takes the language from the process's environment only, and the
// driver holds one session at a time: each language gets a browser process of its own, started
// when the tests move to it; a page is its one tab.
async function webkit() {
    const driver = await startDriver('WebKitWebDriver');
    const sessions = browserPerLanguage((language) => {
        const posix = language.replace('-', '_');
        return Session.create(driver.url, {
            'webkitgtk:browserOptions': {
                binary: '/usr/bin/env',
                args: ['-u', 'LC_ALL', `LANGUAGE=${posix}`, `LANG=${posix}.UTF-8`, miniBrowser, '--automation'],
            },
        });
    });
    return {
        async open(url, language) {
            const tab = await sessions.in(language);
            await tab.navigate(url);
            const page = {
                errors: null, // classic WebDriver does not report them
                devtools: null,
                puppeteer: null,
                evaluate: (fn, ...args) => tab.evaluate(fn, ...args),
                click: (selector) => tab.click(selector),
                press: (key, options) => tab.press(key, options),
                close: () => tab.navigate('about:blank'),
            };
            await ready(page);
            return page;
        },
        async close() {
            await sessions.close();
            await driver.stop();
        },
    };
}

// The engines the page is tested in; PAGE_ENGINES (e.g. "firefox,webkit") picks some.
export const engines = [
    { name: 'Chromium', launch: chromium, devtools: true },
    { name: 'Firefox', launch: firefox },
    { name: 'WebKit', launch: webkit },
].filter(({ name }) => !process.env.PAGE_ENGINES
    || process.env.PAGE_ENGINES.toLowerCase().split(',').includes(name.toLowerCase()));

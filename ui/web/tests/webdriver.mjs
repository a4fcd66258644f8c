// A W3C WebDriver client over HTTP, as small as the page tests need: a driver process, its
// sessions, scripts, element clicks and keys.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

const elementKey = 'element-6066-11e4-a52e-4f735466cecf';
// WebDriver's code points for the keys the tests press.
const keyCodes = { Tab: '\uE004', Enter: '\uE007', Space: '\uE00D', Shift: '\uE008' };

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

async function call(url, method, path, body) {
    const response = await fetch(url + path, {
        method,
        headers: { 'Content-Type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
}

// Starts the driver (`command` takes --port) and resolves once it answers.
export async function startDriver(command, { timeout = 30_000 } = {}) {
    const port = await freePort();
    const url = `http://127.0.0.1:${port}`;
    const driver = spawn(command, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    const exited = new Promise((resolve) => driver.once('exit', resolve));
    const until = Date.now() + timeout;
    for (;;) {
        try {
            await call(url, 'GET', '/status');
            break;
        } catch (error) {
            if (driver.exitCode !== null || Date.now() > until) {
                driver.kill();
                throw new Error(`${command} did not start: ${error.message}`);
            }
            await sleep(50);
        }
    }
    return {
        url,
        stop: async () => {
            driver.kill();
            await exited;
        },
    };
}

export class Session {
    static async create(driverUrl, capabilities) {
        const { sessionId } = await call(driverUrl, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
        return new Session(`${driverUrl}/session/${sessionId}`);
    }

    constructor(url) {
        this.url = url;
    }

    navigate(url) {
        return call(this.url, 'POST', '/url', { url });
    }

    // Runs `fn(...args)` in the page and resolves to its (awaited) result.
    evaluate(fn, ...args) {
        return call(this.url, 'POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
    }

    async click(selector) {
        const element = await call(this.url, 'POST', '/element', { using: 'css selector', value: selector });
        await call(this.url, 'POST', `/element/${element[elementKey]}/click`, {});
    }

    // Presses `key` (a name of keyCodes), with Shift held if asked.
    press(key, { shift = false } = {}) {
        const code = keyCodes[key];
        const held = shift ? [keyCodes.Shift] : [];
        const actions = [
            ...held.map((value) => ({ type: 'keyDown', value })),
            { type: 'keyDown', value: code }, { type: 'keyUp', value: code },
            ...held.map((value) => ({ type: 'keyUp', value })),
        ];
        return call(this.url, 'POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }

    close() {
        return call(this.url, 'DELETE', '');
    }
}

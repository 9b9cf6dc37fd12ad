// A headless chromium playing the browser build as a phone would, driven over its DevTools protocol: the
// build served from build/web/site, pages at a phone's viewport with touch, the game's console lines read
// back. Used by browser.test.mjs.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createRequire} from 'node:module';

// Installed by scripts/test into build/web-tools.
const CDP = createRequire(new URL('../../build/web-tools/', import.meta.url))('chrome-remote-interface');

export const LANDSCAPE = {width: 844, height: 390};
export const PORTRAIT = {width: 390, height: 844};
const PIXEL_RATIO = 3;

// A chromium whose profile (its local storage among it) outlives the process when `profile` is given.
export async function launchBrowser(profile = mkdtempSync(join(tmpdir(), 'toval-chromium-'))) {
  const flags = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', 'about:blank',
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid() === 0) flags.unshift('--no-sandbox');
  // A process group of its own: its helper processes (renderers, the GPU's, the crash handler) go with it.
  const browser = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  const port = await new Promise((found, failed) => {
    let text = '';
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const match = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (match) found(Number(match[1]));
    });
    browser.on('exit', (code) => failed(new Error(`chromium exited (${code}) before it listened:\n${text}`)));
  });
  return {
    port,
    profile,
    closeTarget(id) { return CDP.Close({port, id}); },
    kill() {
      const gone = new Promise((exited) => (browser.exitCode !== null || browser.signalCode !== null ? exited() : browser.once('exit', exited)));
      try {
        process.kill(-browser.pid, 'SIGKILL');
      } catch {
        // The group is gone already.
      }
      return gone;
    },
    // Its helper processes may still be writing for a moment after they were killed.
    forget() { rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100}); },
  };
}

export async function waitFor(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((later) => setTimeout(later, 50));
  }
}

// A tab at the phone's viewport, its console lines kept in order.
export async function openTab(browser, url, viewport = LANDSCAPE) {
  const target = await CDP.New({port: browser.port});
  const client = await CDP({port: browser.port, target});
  const lines = [];
  const problems = [];
  client.Runtime.consoleAPICalled(({type, args}) => {
    const text = args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
    lines.push(text);
    if (type === 'error' || type === 'assert') problems.push(text);
  });
  client.Runtime.exceptionThrown(({exceptionDetails}) =>
    problems.push(exceptionDetails.exception?.description ?? exceptionDetails.text));
  client.Log.entryAdded(({entry}) => {
    if (entry.level === 'error') problems.push(`${entry.source}: ${entry.text} ${entry.url ?? ''}`);
  });
  await Promise.all([client.Runtime.enable(), client.Log.enable(), client.Page.enable()]);
  await client.Emulation.setDeviceMetricsOverride({...viewport, deviceScaleFactor: PIXEL_RATIO, mobile: true});
  await client.Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});

  const tab = {
    client,
    lines,
    problems,
    async evaluate(expression) {
      const {result, exceptionDetails} = await client.Runtime.evaluate({expression, returnByValue: true, awaitPromise: true});
      if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      return result.value;
    },
    async go(address) {
      lines.length = 0;
      await client.Page.navigate({url: address});
      await client.Page.loadEventFired();
    },
    scene() { return tab.evaluate('Module.tovalActiveScene ? Module.tovalActiveScene() : ""'); },
    // The scene, once it has had a few frames to settle (its buttons answer from then on).
    async waitForScene(name, seconds) {
      await waitFor(`scene ${name}`, async () => (await tab.scene()) === name, seconds);
      await tab.frames(10);
    },
    async waitForLine(line, seconds) {
      try {
        await waitFor(`the line "${line}"`, () => lines.includes(line), seconds);
      } catch (failure) {
        failure.message += `; the game wrote: ${JSON.stringify([...new Set(lines)])}`;
        throw failure;
      }
    },
    async control(name) {
      return waitFor(`control ${name}`, () => tab.evaluate(`Module.tovalLocateControl(${JSON.stringify(name)})`));
    },
    touch(type, points) {
      return client.Input.dispatchTouchEvent({type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id ?? 0}))});
    },
    async tap(at) {
      await tab.touch('touchStart', [at]);
      await tab.frames(3);
      await tab.touch('touchEnd', []);
      await tab.frames(3);
    },
    async tapControl(name) { await tab.tap(await tab.control(name)); },
    // Waits for `count` of the page's frames.
    frames(count) {
      return tab.evaluate(`new Promise((done) => { let left = ${count};
        const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
    },
    close() { return client.close().then(() => CDP.Close({port: browser.port, id: target.id})); },
  };
  await tab.go(url);
  return tab;
}

// The browser build played in a headless chromium at a phone's viewport, by touch:
//   node --test tests/web/   (after scripts/web --build; scripts/test runs it)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {serve} from '../../scripts/web-serve.mjs';
import {LANDSCAPE, PORTRAIT, launchBrowser, openTab, waitFor} from './browser.mjs';

let server;
let site;
let browser;

const siteFolder = new URL('../../build/web/site', import.meta.url).pathname;

before(async () => {
  server = await serve(siteFolder);
  site = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchBrowser();
});

after(async () => {
  await browser.kill();
  browser.forget();
  server.close();
});

const center = (viewport) => ({x: viewport.width / 2, y: viewport.height / 2});

// A bow drawn by one finger held `seconds` at `at`, then lifted; `meanwhile` runs while it is held.
async function shoot(tab, at, seconds, meanwhile = async () => {}) {
  await tab.touch('touchStart', [at]);
  const start = Date.now();
  await meanwhile();
  await new Promise((later) => setTimeout(later, Math.max(0, seconds * 1000 - (Date.now() - start))));
  await tab.touch('touchEnd', []);
}

function storedPrefs(tab) {
  return tab.evaluate('JSON.parse(localStorage.getItem("toval.prefs") || "{}")');
}

test('from the splash to level T1 by touch, the canvas at the phone\'s pixels', async (t) => {
  const tab = await openTab(browser, site, LANDSCAPE);
  const firstFrame = await waitFor('the first frame', () =>
    tab.evaluate('Module.tovalActiveScene ? new Promise((drawn) => requestAnimationFrame(() => drawn(performance.now()))) : 0'));
  t.diagnostic(`load to the first frame: ${Math.round(firstFrame)} ms`);
  assert.deepEqual(await tab.evaluate('[canvas.width, canvas.height]'), [LANDSCAPE.width * 3, LANDSCAPE.height * 3]);
  assert.equal(await tab.scene(), 'splash');
  await tab.waitForScene('mainPage', 15);
  await tab.tapControl('PlayBtn');
  await tab.waitForScene('modePage');
  // The game's first interstitial advert comes up here; its close button takes it away.
  await tab.tapControl('AdCloseBtn');
  await tab.frames(10);
  await tab.tapControl('TargetMode');
  await tab.waitForScene('targetLevelPage');
  await tab.tapControl('T1');
  await tab.waitForScene('T1', 20);
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('in portrait the canvas fills the screen and the buttons answer a tap', async () => {
  const tab = await openTab(browser, site + '?scene=mainPage', PORTRAIT);
  await tab.waitForScene('mainPage');
  assert.deepEqual(await tab.evaluate('[canvas.width, canvas.height]'), [PORTRAIT.width * 3, PORTRAIT.height * 3]);
  await tab.tapControl('PlayBtn');
  await tab.waitForScene('modePage');
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('hold-and-lift shots score, a second finger does not jam one, and the won level outlives a killed tab and browser', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'toval-profile-'));
  let own = await launchBrowser(profile);
  let tab = await openTab(own, site + '?scene=T1&seed=3', LANDSCAPE);
  await tab.waitForScene('T1');
  await tab.frames(30);
  const firstShot = Date.now();
  await shoot(tab, center(LANDSCAPE), 1.8);
  await tab.waitForLine('Score Value:   50', 15);
  // The camera rides the arrow, then comes back to the bow.
  await new Promise((later) => setTimeout(later, 9000 - (Date.now() - firstShot)));
  // A second finger comes down on a button while the bow is drawn, and comes up with the first.
  await shoot(tab, center(LANDSCAPE), 1.8, async () => {
    await new Promise((later) => setTimeout(later, 300));
    await tab.touch('touchStart', [{...center(LANDSCAPE), id: 0}, {x: 100, y: 360, id: 1}]);
  });
  await tab.waitForLine('******LEVEL COMPLETED*********', 15);
  assert.ok(tab.lines.includes('Score Value:   100'));
  const won = await storedPrefs(tab);
  assert.equal(won.T2, 1);
  assert.deepEqual(tab.problems, []);

  // The tab killed at once: the browser has every write that returned.
  const crashed = new Promise((gone) => tab.client.Inspector.targetCrashed(gone));
  await tab.client.Inspector.enable();
  tab.client.Page.crash().catch(() => {});
  await crashed;
  tab = await openTab(own, site + '?scene=targetLevelPage', LANDSCAPE);
  await tab.waitForScene('targetLevelPage');
  assert.deepEqual(await storedPrefs(tab), won);

  // The whole browser killed: it keeps what it had written to disk, which it does within five seconds.
  await new Promise((later) => setTimeout(later, 6000));
  await own.kill();
  own = await launchBrowser(profile);
  tab = await openTab(own, site + '?scene=targetLevelPage', LANDSCAPE);
  await tab.waitForScene('targetLevelPage');
  assert.deepEqual(await storedPrefs(tab), won);
  assert.deepEqual(tab.problems, []);
  await own.kill();
  own.forget();
});

test('the back button and Escape walk back one page a press', async () => {
  const tab = await openTab(browser, site + '?scene=targetLevelPage', LANDSCAPE);
  await tab.waitForScene('targetLevelPage');
  await tab.tap({x: 10, y: 10});
  await tab.evaluate('history.back()');
  await tab.waitForScene('modePage');
  await tab.frames(10);
  for (const type of ['keyDown', 'keyUp'])
    await tab.client.Input.dispatchKeyEvent({type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
  await tab.waitForScene('mainPage');
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('the tab hidden pauses the game at once, and shown it plays on', async () => {
  const tab = await openTab(browser, site + '?scene=targetLevelPage', LANDSCAPE);
  await tab.waitForScene('targetLevelPage');
  const setHidden = (hidden) => tab.evaluate(`
    Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: '${hidden ? 'hidden' : 'visible'}', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'))`);
  await setHidden(true);
  await setHidden(false);
  // A level page that hears of a pause goes back to the main page, as on Android.
  await tab.waitForScene('mainPage');
  await tab.tapControl('PlayBtn');
  await tab.waitForScene('modePage');
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('a store the browser refuses leaves the game playing, with the desktop\'s notice', async () => {
  const tab = await openTab(browser, 'about:blank', LANDSCAPE);
  await tab.client.Page.addScriptToEvaluateOnNewDocument({source: `
    Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('The operation is insecure.', 'SecurityError'); }});`});
  await tab.go(site + '?scene=mainPage');
  await tab.waitForScene('mainPage');
  await tab.tapControl('PlayBtn');
  await tab.waitForScene('modePage');
  assert.deepEqual(tab.problems, [
    'error: cannot open preference store toval.prefs (the browser\'s local storage): The operation is insecure.',
    'error: playing with a store in memory: progress will not be kept until toval.prefs is fixed',
  ]);
  await tab.close();
});

// One tab plays on the store at a time, as one game does on the desktop: a second tab plays on a copy and says
// so; once the first has closed, the next tab holds the store again.
test('a second tab plays on a copy of the store and says so; the next after the first closes holds it', async () => {
  const first = await openTab(browser, site + '?scene=mainPage', LANDSCAPE);
  await first.waitForScene('mainPage');
  const second = await openTab(browser, site + '?scene=mainPage', LANDSCAPE);
  await second.waitForScene('mainPage');
  assert.deepEqual(second.problems, [
    'error: preference store toval.prefs: another tab plays on it; this game plays on a copy in memory and keeps nothing',
  ]);
  assert.deepEqual(first.problems, []);
  await first.close();
  await second.close();
  const third = await openTab(browser, site + '?scene=mainPage', LANDSCAPE);
  await third.waitForScene('mainPage');
  assert.deepEqual(third.problems, []);
  await third.close();
});

// The share button on the main page: the phone's share sheet where the browser has one, answered as
// `answer` says (a stub put in before the page loads records what it was given), else the game's panel.
const shareCases = [
  {name: 'the phone\'s sheet shares', answer: 'Promise.resolve()', line: 'Share result: Shared, selected app: ', asked: true},
  {name: 'the player cancels the phone\'s sheet', answer: 'Promise.reject(new DOMException("Share canceled", "AbortError"))',
   line: 'Share result: NotShared, selected app: ', asked: true},
  // A sheet that fails otherwise (no touch to allow it, nothing it can share) leaves the game's panel.
  {name: 'the phone\'s sheet fails, the panel is cancelled',
   answer: 'Promise.reject(new DOMException("Must be handling a user gesture", "NotAllowedError"))',
   panelButton: 'ShareCancelBtn', line: 'Share result: NotShared, selected app: ', asked: true},
  {name: 'no sheet, the panel copies the link', answer: null, panelButton: 'ShareCopyLinkBtn', line: 'Share result: Shared, selected app: clipboard', asked: false},
];

for (const {name, answer, panelButton, line, asked} of shareCases) {
  test(`share: ${name}`, async () => {
    const tab = await openTab(browser, 'about:blank', LANDSCAPE);
    await tab.client.Page.addScriptToEvaluateOnNewDocument({source: answer
      ? `window.sharedWith = [];
         Navigator.prototype.share = function (data) { window.sharedWith.push(data); return ${answer}; };`
      : 'delete Navigator.prototype.share; window.sharedWith = [];'});
    await tab.go(site + '?scene=mainPage');
    await tab.waitForScene('mainPage');
    await tab.tapControl('ShareBtn');
    if (panelButton) await tab.tapControl(panelButton);
    await tab.waitForLine(line, 10);
    const link = 'https://play.google.com/store/apps/details?id=com.toval.archery';
    assert.deepEqual(await tab.evaluate('window.sharedWith'),
      asked ? [{title: 'Toval', text: 'Hey, Play this amazing Game.', url: link}] : []);
    if (!panelButton) assert.equal(await tab.evaluate('Module.tovalLocateControl("ShareCancelBtn")'), null);
    assert.deepEqual(tab.problems, []);
    await tab.close();
  });
}

test('a link opens in a new tab that cannot reach the game\'s page', async () => {
  const tab = await openTab(browser, site + '?scene=mainPage', LANDSCAPE);
  await tab.waitForScene('mainPage');
  const pages = async () => (await tab.client.Target.getTargets()).targetInfos.filter((info) => info.type === 'page');
  const before = new Set((await pages()).map((info) => info.targetId));
  // The new tab comes to the front: the game's page gets no frames until it is brought back.
  await tab.touch('touchStart', [await tab.control('MoreGamesBtn')]);
  await tab.frames(3);
  await tab.touch('touchEnd', []);
  const opened = await waitFor('a new tab', async () => (await pages()).find((info) => !before.has(info.targetId)), 10);
  assert.equal(opened.url, 'https://play.google.com/store/apps/developer?id=Toval+Games');
  assert.equal(opened.canAccessOpener, false);
  await browser.closeTarget(opened.targetId);
  await tab.client.Page.bringToFront();
  await tab.frames(3);
  assert.equal(await tab.scene(), 'mainPage');
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('a reload with the server gone plays from the files the service worker kept', async () => {
  // A server of its own: the worker it installs serves no other test's origin.
  const own = await serve(siteFolder);
  const address = `http://127.0.0.1:${own.address().port}/?scene=T1&seed=3`;
  const tab = await openTab(browser, address, LANDSCAPE);
  await tab.waitForScene('T1');
  await waitFor('the service worker to control the page', () => tab.evaluate('navigator.serviceWorker.controller !== null'), 15);
  const build = (await tab.evaluate('fetch("service-worker.js").then((r) => r.text())')).match(/const build = '(\w+)'/)[1];
  assert.deepEqual(await tab.evaluate('caches.keys()'), [`toval-${build}`]);

  own.close();
  own.closeAllConnections();
  await assert.rejects(fetch(address));
  const loaded = tab.client.Page.loadEventFired();
  await tab.client.Page.reload();
  await loaded;
  await tab.waitForScene('T1');
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test('a new build replaces the old one: its worker takes over from the loaded page and keeps only its own files', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'toval-site-'));
  const page = join(copy, 'page');
  const site = join(copy, 'site');
  cpSync(siteFolder, site, {recursive: true});
  cpSync(new URL('../../src/platform/web/page', import.meta.url).pathname, page, {recursive: true});
  const own = await serve(site);
  const address = `http://127.0.0.1:${own.address().port}/?scene=mainPage`;
  const tab = await openTab(browser, address, LANDSCAPE);
  await tab.waitForScene('mainPage');
  await waitFor('the service worker to control the page', () => tab.evaluate('navigator.serviceWorker.controller !== null'), 15);
  const [first] = await tab.evaluate('caches.keys()');

  // The second build: its page says so, and the site's worker is written as the build writes it.
  appendFileSync(join(page, 'page.js'), "console.log('the second build');\n");
  execFileSync('cmake', [`-DPAGE=${page}`, `-DSITE=${site}`, `-DICON=${join(siteFolder, 'icon.png')}`,
    '-DPAGE_FILES=index.html;page.js;manifest.webmanifest', '-DGAME_FILES=toval.js;toval.wasm;toval.data',
    '-P', join(page, 'site.cmake')]);
  // The page still open has the first build; it hands over once loaded.
  await tab.go(address);
  await tab.waitForScene('mainPage');
  assert.ok(!tab.lines.includes('the second build'));
  // The worker's script is checked on every load; the browser may have checked it just before the build.
  await tab.evaluate('navigator.serviceWorker.getRegistration().then((registration) => registration.update())');
  const [second] = await waitFor('the second build to take over', async () => {
    const kept = await tab.evaluate('caches.keys()');
    return kept.length === 1 && kept[0] !== first && kept;
  }, 15);
  await tab.go(address);
  await tab.waitForScene('mainPage');
  assert.ok(tab.lines.includes('the second build'));
  assert.deepEqual(await tab.evaluate('caches.keys()'), [second]);
  assert.deepEqual(tab.problems, []);
  await tab.close();
  own.close();
  rmSync(copy, {recursive: true, force: true});
});

// The browser build's figures, each beside its baseline, printed as a table (bench/web/run builds what they
// need, then runs this):
//   node bench/web/measure.mjs [--runs N] [--only start|cpu|steady] [--level NAME] [--seconds S] [--pixel-ratio R]
// start:  navigation to the first frame the page paints (the first animation frame after its first clear or
//         draw), headless chromium at the phone's viewport, a fresh browser each run, the game beside
//         bare_page (SDL opening WebGL 2 and clearing once, built the same way).
// cpu:    the game's CPU per frame, level T7 with its draw list (frame_work), in the browser beside the
//         desktop's release build.
// steady: every frame interval of the level bot playing the densest level (L8) in the page, software WebGL,
//         beside clear_loop (a WebGL 2 canvas at the same pixels, cleared every frame).
import {execFileSync} from 'node:child_process';
import {parseArgs} from 'node:util';
import {serve} from '../../scripts/web-serve.mjs';
import {LANDSCAPE, launchBrowser, openTab, waitFor} from '../../tests/web/browser.mjs';

const {values: options} = parseArgs({options: {
  runs: {type: 'string', default: '7'},
  only: {type: 'string'},
  level: {type: 'string', default: 'L8'},
  seconds: {type: 'string', default: '30'},
  'pixel-ratio': {type: 'string', default: '3'},
}});
const runs = Number(options.runs);
const root = new URL('../../', import.meta.url).pathname;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};
const fixed = (value, digits = 1) => value.toFixed(digits);
const rows = [];

// Marks when the page first paints: GL's clear and draw calls note that the page drew, and the next
// animation frame is the one that shows it.
const firstPaintWatcher = `
  window.benchFirstPaint = new Promise((painted) => {
    let drew = false;
    const proto = WebGL2RenderingContext.prototype;
    for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
      const call = proto[name];
      proto[name] = function (...args) { drew = true; return call.apply(this, args); };
    }
    const watch = () => (drew ? painted(performance.now()) : requestAnimationFrame(watch));
    requestAnimationFrame(watch);
  });`;

async function timeOnePage(address) {
  const browser = await launchBrowser();
  try {
    const tab = await openTab(browser, 'about:blank', LANDSCAPE);
    await tab.client.Page.addScriptToEvaluateOnNewDocument({source: firstPaintWatcher});
    await tab.go(address);
    const painted = await tab.evaluate('window.benchFirstPaint');
    if (tab.problems.length) throw new Error(`${address}: ${tab.problems.join('; ')}`);
    return painted;
  } finally {
    await browser.kill();
    browser.forget();
  }
}

async function measureStart(game, bare) {
  const times = {game: [], bare: []};
  // In turns, so that both meet the same load of the machine.
  for (let run = 0; run < runs; ++run) {
    times.game.push(await timeOnePage(game));
    times.bare.push(await timeOnePage(bare));
  }
  const [g, b] = [median(times.game), median(times.bare)];
  console.log(`start, game ms: ${times.game.map((t) => fixed(t, 0)).join(' ')}`);
  console.log(`start, bare ms: ${times.bare.map((t) => fixed(t, 0)).join(' ')}`);
  rows.push(['load to the first painted frame, 844x390 at DPR 3', `${fixed(g, 0)} ms`, `bare_page ${fixed(b, 0)} ms`,
    `${fixed(g / b, 2)}x`, '1.5x']);
}

const frameWorkLine = /^frame_work (\S+): (\d+) frames, (\d+) meshes, median ([\d.]+) us, mean ([\d.]+) us$/;

async function measureCpu(benchSite) {
  const browser = await launchBrowser();
  const browserRuns = [];
  const nativeRuns = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const tab = await openTab(browser, `${benchSite}frame_work.html?frames=30000&scene=T7`, LANDSCAPE);
      const line = await waitFor('frame_work\'s figures', () => tab.lines.find((text) => frameWorkLine.test(text)), 120);
      browserRuns.push(frameWorkLine.exec(line));
      await tab.close();
      const native = execFileSync(`${root}build/release/bench/web/frame_work`, ['30000', 'T7'], {cwd: root}).toString().trim();
      nativeRuns.push(frameWorkLine.exec(native));
    }
  } finally {
    await browser.kill();
    browser.forget();
  }
  const figure = (matches, column) => median(matches.map((match) => Number(match[column])));
  console.log(`cpu, browser: ${browserRuns.map((m) => m[0]).join(' | ')}`);
  console.log(`cpu, desktop: ${nativeRuns.map((m) => m[0]).join(' | ')}`);
  const [b, n] = [figure(browserRuns, 4), figure(nativeRuns, 4)];
  rows.push([`game CPU per frame with the draw list, T7 (${browserRuns[0][3]} meshes), median of 1000-frame batches`,
    `${fixed(b, 2)} us`, `desktop release ${fixed(n, 2)} us`, `${fixed(b / n, 2)}x`, '2x']);
  const [bm, nm] = [figure(browserRuns, 5), figure(nativeRuns, 5)];
  rows.push(['the same, mean of 30000 frames (the browser compiling its faster code meanwhile)', `${fixed(bm, 2)} us`, `desktop release ${fixed(nm, 2)} us`,
    `${fixed(bm / nm, 2)}x`, '2x']);
}

// Every animation frame's time, and how long the game's own work in it took (its frame callback), with the
// game's log lines as they came.
const intervalRecorder = `
  window.benchFrames = [];
  window.benchWork = [];
  window.benchLines = [];
  const record = (now) => { window.benchFrames.push(now); requestAnimationFrame(record); };
  requestAnimationFrame(record);
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((now) => {
    const start = performance.now();
    callback(now);
    if (callback !== record) window.benchWork.push([now, performance.now() - start]);
  });
  const log = console.log.bind(console);
  console.log = (...args) => { window.benchLines.push([performance.now(), args.join(' ')]); log(...args); };`;

// The intervals of a page that only clears its canvas each frame, at the same viewport, pixels and length.
async function clearLoopIntervals(benchSite, seconds) {
  const browser = await launchBrowser();
  try {
    const tab = await openTab(browser, 'about:blank', LANDSCAPE);
    await tab.client.Emulation.setDeviceMetricsOverride({...LANDSCAPE, deviceScaleFactor: Number(options['pixel-ratio']), mobile: true});
    await tab.client.Page.addScriptToEvaluateOnNewDocument({source: intervalRecorder});
    await tab.go(`${benchSite}clear_loop.html`);
    await new Promise((later) => setTimeout(later, seconds * 1000));
    const times = await tab.evaluate('window.benchFrames');
    return times.slice(1).map((time, i) => time - times[i]);
  } finally {
    await browser.kill();
    browser.forget();
  }
}

async function measureSteadiness(site, benchSite) {
  const level = options.level;
  const seconds = Number(options.seconds);
  const browser = await launchBrowser();
  try {
    const tab = await openTab(browser, 'about:blank', LANDSCAPE);
    await tab.client.Emulation.setDeviceMetricsOverride({...LANDSCAPE, deviceScaleFactor: Number(options['pixel-ratio']), mobile: true});
    await tab.client.Page.addScriptToEvaluateOnNewDocument({source: intervalRecorder});
    await tab.go(`${site}?scene=${level}&autoplay&seed=3`);
    await tab.waitForScene(level, 60);
    const start = await tab.evaluate('performance.now()');
    const closed = () => tab.evaluate('document.getElementById("status").textContent !== ""');
    await waitFor(`${seconds} s of play`, async () =>
      (await tab.evaluate('performance.now()')) - start >= seconds * 1000 || (await closed()), seconds + 30);
    const played = ((await tab.evaluate('performance.now()')) - start) / 1000;
    const times = (await tab.evaluate('window.benchFrames')).filter((time) => time >= start);
    const intervals = times.slice(1).map((time, i) => time - times[i]);
    const middle = median(intervals);
    const worst = Math.max(...intervals);
    const over = intervals.filter((interval) => interval > 2 * middle);
    console.log(`steady, ${level}: ${intervals.length} frames in ${fixed(played)} s; over 2x the median: ${
      over.map((t) => fixed(t, 0)).join(' ') || 'none'}`);
    // Where each long frame went: the game's own work in it, and what the game wrote just before.
    const work = new Map((await tab.evaluate('window.benchWork')).map(([at, took]) => [at, took]));
    const said = await tab.evaluate('window.benchLines');
    const gameWork = [...work.values()].filter((took, i) => i > 0);
    console.log(`steady, ${level}: the game's work a frame: median ${fixed(median(gameWork))} ms, worst ${
      fixed(Math.max(...gameWork))} ms`);
    for (let i = 1; i < times.length; ++i) {
      if (times[i] - times[i - 1] <= 2 * middle) continue;
      const before = said.filter(([at]) => at <= times[i] && at > times[i] - 1000).map(([, line]) => line);
      console.log(`  at ${fixed((times[i] - start) / 1000)} s: ${fixed(times[i] - times[i - 1], 0)} ms, the game's work in it ${
        fixed(work.get(times[i - 1]) ?? NaN)} ms; in the second before: ${JSON.stringify(before)}`);
    }
    if (tab.problems.length) console.log(`steady, ${level}: problems: ${tab.problems.join('; ')}`);
    const baseline = await clearLoopIntervals(benchSite, seconds);
    const baselineMiddle = median(baseline);
    rows.push([`frame intervals, the level bot on ${level}, ${fixed(played, 0)} s, software WebGL, DPR ${options['pixel-ratio']}`,
      `median ${fixed(middle)} ms, worst ${fixed(worst)} ms, ${over.length} of ${intervals.length} over 2x the median`,
      `clear_loop median ${fixed(baselineMiddle)} ms, worst ${fixed(Math.max(...baseline))} ms, ${
        baseline.filter((interval) => interval > 2 * baselineMiddle).length} of ${baseline.length} over 2x`, '', 'none over 2x']);
  } finally {
    await browser.kill();
    browser.forget();
  }
}

const site = await serve(`${root}build/web/site`);
const bench = await serve(`${root}build/web/bench-site`);
const address = (server) => `http://127.0.0.1:${server.address().port}/`;
try {
  if (!options.only || options.only === 'start') await measureStart(address(site), `${address(bench)}bare_page.html`);
  if (!options.only || options.only === 'cpu') await measureCpu(address(bench));
  if (!options.only || options.only === 'steady') await measureSteadiness(address(site), address(bench));
} finally {
  site.close();
  bench.close();
}
console.log('\n| what | browser | baseline | ratio | goal |\n| --- | --- | --- | --- | --- |');
for (const row of rows) console.log(`| ${row.join(' | ')} |`);

// Screenshots of the browser build at a phone's viewports (landscape 844x390 and portrait 390x844, device
// pixel ratio 3), written to docs/phone_<view>_<orientation>.png at the viewport's size in CSS pixels:
//   node scripts/web-screenshots.mjs   (after scripts/web --build)
import {writeFileSync} from 'node:fs';
import {serve} from './web-serve.mjs';
import {LANDSCAPE, PORTRAIT, launchBrowser, openTab} from '../tests/web/browser.mjs';

const root = new URL('../', import.meta.url).pathname;
const views = [
  {name: 'mainPage', scene: 'mainPage'},
  {name: 'levelPage', scene: 'targetLevelPage'},
  {name: 'shop', scene: 'allShop'},
  // The bow held drawn by a finger in the middle of the screen.
  {name: 'T1', scene: 'T1', drawn: true},
];

const server = await serve(`${root}build/web/site`);
const browser = await launchBrowser();
try {
  for (const [orientation, viewport] of [['landscape', LANDSCAPE], ['portrait', PORTRAIT]]) {
    for (const view of views) {
      const tab = await openTab(browser, `http://127.0.0.1:${server.address().port}/?scene=${view.scene}&seed=3`, viewport);
      await tab.waitForScene(view.scene, 30);
      await tab.frames(60);
      if (view.drawn) {
        await tab.touch('touchStart', [{x: viewport.width / 2, y: viewport.height / 2}]);
        await new Promise((later) => setTimeout(later, 1500));
      }
      const {data} = await tab.client.Page.captureScreenshot({
        format: 'png', clip: {x: 0, y: 0, width: viewport.width, height: viewport.height, scale: 1 / 3}});
      const file = `docs/phone_${view.name}_${orientation}.png`;
      writeFileSync(`${root}${file}`, Buffer.from(data, 'base64'));
      if (tab.problems.length) console.log(`${file}: ${tab.problems.join('; ')}`);
      console.log(file);
      await tab.close();
    }
  }
} finally {
  await browser.kill();
  browser.forget();
  server.close();
}

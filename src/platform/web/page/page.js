// The page around the game: it gives the game its canvas and its command line (from the query string),
// shows the game's log lines on the console as --log writes them, keeps the browser's own gestures
// (scroll, zoom, the long-press menu) off the game, and has the service worker keep it for playing offline.
'use strict';

const statusLine = document.getElementById('status');
const canvas = document.getElementById('canvas');

// ?scene=T1&seed=3&autoplay is --scene T1 --seed 3 --autoplay; ?input=URL replays that input script.
function commandLine(query) {
  const args = ['--data', '/data'];
  const inputs = [];
  for (const [name, value] of new URLSearchParams(query)) {
    if (name === 'input') {
      const file = '/input/' + (new URL(value, location.href).pathname.split('/').pop() || 'input');
      inputs.push({url: value, file});
      args.push('--input', file);
    } else {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
  }
  return {args, inputs};
}

const {args, inputs} = commandLine(location.search);

function fetchInputs(module) {
  for (const {url, file} of inputs) {
    module.addRunDependency(file);
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      })
      .then((text) => {
        module.FS.mkdirTree('/input');
        module.FS.writeFile(file, text);
      })
      .catch((failure) => console.error('error: ' + url + ': cannot read the input script: ' + failure.message))
      .finally(() => module.removeRunDependency(file));
  }
}

// One tab plays on the site's preference store at a time, as one process does on the desktop: the game asks
// Module.tovalStoreClaim whether this tab holds the lock, which it keeps for as long as the page lives (the
// browser lets go when the tab closes or dies). A tab closed or reloaded a moment ago may hold it still, so
// the claim waits that long before it takes the lock for another tab's. Without Web Locks, or where the page
// may not take one, the tab plays on the store as before.
const longestClaimWaitMs = 2000;
function claimTheStore(module) {
  if (!navigator.locks) return;
  module.addRunDependency('store claim');
  const settle = (claim) => {
    module.tovalStoreClaim = claim;
    module.removeRunDependency('store claim');
  };
  navigator.locks.request('toval preference store', {signal: AbortSignal.timeout(longestClaimWaitMs)}, () => {
    settle('held here');
    return new Promise(() => {});
  }).catch((failure) => settle(failure.name === 'TimeoutError' ? 'held elsewhere' : undefined));
}

// Registered once the game has all its files, which is when a newer build the worker has taken in may
// replace this one. Browsers allow service workers on https and on the machine itself only.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !isSecureContext) return;
  const takeOverOnceInstalled = (worker) => {
    if (worker.state === 'installed') worker.postMessage('take over');
    else worker.addEventListener('statechange', () => worker.state === 'installed' && worker.postMessage('take over'));
  };
  navigator.serviceWorker.register('service-worker.js')
    .then((registration) => {
      const newer = registration.waiting || registration.installing;
      if (newer) takeOverOnceInstalled(newer);
      registration.addEventListener('updatefound', () => takeOverOnceInstalled(registration.installing));
      return registration.update();
    })
    .catch((failure) => console.warn('service-worker.js: the game is not kept for playing offline: ' + failure.message));
}

// The game's lines: every one as --log writes it, its errors as the console's errors.
function logLine(line) {
  if (line.startsWith('error: ')) console.error(line);
  else console.log(line);
}

var Module = {
  canvas,
  arguments: args,
  preRun: [() => fetchInputs(Module), () => claimTheStore(Module)],
  print: logLine,
  printErr: logLine,
  onRuntimeInitialized() {
    statusLine.textContent = '';
    keepForOffline();
  },
  onExit(status) {
    // The game quit (back on its first page): the player leaves it, as on a phone.
    statusLine.textContent = status === 0 ? 'Toval has closed.' : 'Toval has stopped (status ' + status + ').';
    if (status === 0 && history.length > 2) history.go(-2);
  },
  onAbort(what) { statusLine.textContent = 'Toval has stopped: ' + what; },
};

for (const gesture of ['contextmenu', 'gesturestart', 'dblclick']) {
  addEventListener(gesture, (event) => event.preventDefault(), {passive: false});
}
addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});

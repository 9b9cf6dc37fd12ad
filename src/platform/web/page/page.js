// The page around the game: it gives the game its canvas and its command line (from the query string),
// shows the game's log lines on the console as --log writes them, and keeps the browser's own gestures
// (scroll, zoom, the long-press menu) off the game.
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

// The game's lines: every one as --log writes it, its errors as the console's errors.
function logLine(line) {
  if (line.startsWith('error: ')) console.error(line);
  else console.log(line);
}

var Module = {
  canvas,
  arguments: args,
  preRun: [() => fetchInputs(Module)],
  print: logLine,
  printErr: logLine,
  onRuntimeInitialized() { statusLine.textContent = ''; },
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

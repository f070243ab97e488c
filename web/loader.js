// Starts the game on the page: checks what the browser must offer, downloads the game's code with
// its own progress bar, runs the start steps other page scripts add (the content they fetch), then
// the game's main with the page's query as its command line:
//   index.html?no-ads&scene=Empty&driver   runs   lexilink --no-ads --scene Empty --driver
//   index.html?link=lexilink://…            hands the app that dynamic link
//
// A page script that must finish before the game starts adds a step (before the page has loaded):
//   LexilinkPage.addStartStep('content', async (module, progress) => { …; progress(0.5, 'Levels'); }, 3);
// Steps run once the game's runtime is up (module.FS is there), all at once; the weight is the step's
// share of the progress bar (the code's download has weight 1).
'use strict';

(function () {
  const statusLine = document.getElementById('status');
  const progressBar = document.getElementById('progress-bar');
  const errorLine = document.getElementById('error');
  const loadingPanel = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  const steps = [];
  const shares = new Map();  // name → { weight, fraction }
  let failed = false;

  function showProgress() {
    let total = 0, done = 0;
    for (const share of shares.values()) {
      total += share.weight;
      done += share.weight * Math.min(Math.max(share.fraction, 0), 1);
    }
    progressBar.style.width = (total > 0 ? (100 * done) / total : 0).toFixed(1) + '%';
  }

  function progressOf(name, weight) {
    shares.set(name, { weight: weight, fraction: 0 });
    return function (fraction, text) {
      shares.get(name).fraction = Number(fraction) || 0;
      if (text) statusLine.textContent = text;
      showProgress();
    };
  }

  function showError(text) {
    failed = true;
    errorLine.textContent = text;
    loadingPanel.hidden = false;
    console.error('[page] ' + text);
  }

  // "?a&b=c" → ["--a", "--b", "c"]; link=… passes the link itself.
  function argumentsFromQuery(query) {
    const args = [];
    for (const [key, value] of new URLSearchParams(query)) {
      if (key === 'link') {
        args.push(value);
        continue;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  function missingFeature() {
    if (typeof WebAssembly !== 'object') return 'This browser cannot run WebAssembly, which the game needs.';
    if (typeof SharedArrayBuffer === 'undefined' || typeof Atomics === 'undefined' || !window.crossOriginIsolated)
      return 'This page is not cross-origin isolated, so the game cannot start its threads. ' +
             'Serve it with the headers Cross-Origin-Opener-Policy: same-origin and ' +
             'Cross-Origin-Embedder-Policy: require-corp (scripts/web.sh --serve does).';
    return null;
  }

  async function download(url, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const size = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !size) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      progress(1);
      return bytes;
    }
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > size) throw new Error(url + ': longer than its Content-Length');
      bytes.set(value, received);
      received += value.length;
      progress(received / size, 'Loading the game… ' + Math.round(received / 1048576) + ' of ' +
               Math.round(size / 1048576) + ' MB');
    }
    if (received !== size) throw new Error(url + ': cut off at ' + received + ' of ' + size + ' bytes');
    return bytes;
  }

  const logLines = [];
  function keepLog(line) {
    logLines.push(line);
    if (logLines.length > 1000) logLines.shift();
  }

  window.LexilinkPage = {
    addStartStep(name, step, weight) {
      steps.push({ name: String(name), step: step, weight: weight > 0 ? weight : 1 });
    },
    showError: showError,
    arguments: argumentsFromQuery(location.search),
    // The game's recent log lines (standard output and error), for a look from the console or a test.
    log: logLines,
  };

  const Module = (window.Module = {
    canvas: canvas,
    print(text) {
      keepLog(text);
      console.log(text);
    },
    printErr(text) {
      keepLog(text);
      console.warn(text);
    },
    onAbort(what) {
      showError('The game stopped: ' + what);
    },
    onLexilinkStarted() {
      if (!failed) loadingPanel.hidden = true;
    },
  });

  async function start() {
    const missing = missingFeature();
    if (missing) return showError(missing);
    const codeProgress = progressOf('code', 1);
    for (const s of steps) s.progress = progressOf(s.name, s.weight);
    showProgress();
    try {
      Module.wasmBinary = await download('lexilink.wasm', codeProgress);
      const runtime = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
      const script = document.createElement('script');
      script.src = 'lexilink.js';
      script.onerror = () => showError('The game\'s code (lexilink.js) could not be loaded.');
      document.body.appendChild(script);
      await runtime;
      statusLine.textContent = 'Loading…';
      await Promise.all(steps.map((s) => Promise.resolve(s.step(Module, s.progress)).then(() => s.progress(1))));
      if (failed) return;
      statusLine.textContent = 'Starting…';
      Module.callMain(window.LexilinkPage.arguments);
    } catch (error) {
      showError('The game could not be loaded: ' + (error && error.message ? error.message : error));
    }
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else setTimeout(start, 0);
})();

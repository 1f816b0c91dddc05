// What the page tests share: a static server for a folder on 127.0.0.1, Debian's
// Chromium headless, and a page of the demo opened in it at 640 x 480.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves `folder` at a free port; resolves to { origin, close }.
export function serveFolder(site) {
  const folder = path.resolve(site);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A page that the browser takes for hidden gets no animation frames, and the
    // demo runs on those: no page here is ever put in the background.
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--mute-audio', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
}

// Before any script of the page runs: notes the loudest sample that SDL's sound
// processor writes, so a test can tell sound from silence.
function watchSound() {
  window.soundPeak = 0;
  window.soundBlocks = 0;
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    // The browser calls the handler set through the interface's own setter;
    // this one wraps SDL's handler and hands the wrapper on to it.
    const slot = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (h) => {
        handler = h;
        slot.set.call(node, (event) => {
          h(event);
          window.soundBlocks++;
          for (let c = 0; c < event.outputBuffer.numberOfChannels; c++) {
            for (const v of event.outputBuffer.getChannelData(c)) window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
          }
        });
      },
    });
    return node;
  };
}

// Opens the page `query` (for instance "?still=20000") of the site at `origin`.
// Resolves to { page, requests, errors }: every address the page asked for, and
// what it wrote to the console as errors.
export async function openPage(browser, origin, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(watchSound);
  await page.bringToFront();
  await page.goto(`${origin}/${query}`, { waitUntil: 'load' });
  return { page, requests, errors };
}

// Waits until `predicate` (run in the page) is true, or fails after `ms`.
// (Asked from here every 50 ms: puppeteer's own waitForFunction was seen to miss
// a predicate that had long been true while the page ran its frames.)
export async function waitInPage(page, predicate, ms, what) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await page.evaluate(predicate).catch(() => false)) return;
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  const state = await page.evaluate(() => JSON.stringify(window.demoState)).catch(() => 'unknown');
  throw new Error(`timed out after ${ms} ms waiting for ${what} (page state ${state}, ${await framesTimed(page)} frames)`);
}

export function framesTimed(page) {
  return page.evaluate(() => (window.Module && Module._DemoFramesTimed ? Module._DemoFramesTimed() : 0));
}

// Runs `test` and ends the process: 0 when it passed, 1 with the reason when not.
export async function runTest(name, test) {
  try {
    await test();
    console.log(`${name}: passed`);
    process.exit(0);
  } catch (error) {
    console.error(`${name}: FAILED: ${error && error.stack ? error.stack : error}`);
    process.exit(1);
  }
}

export function check(condition, text) {
  if (!condition) throw new Error(text);
}

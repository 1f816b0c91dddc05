// How long the page's frame callback takes, in headless Chromium over the first
// 30 s of the demo (the opening blur included): mean and percentiles, and the
// sound blocks mixed against the blocks the time asked for. A report, not a test.
//   node frame_times.mjs <site folder> [seconds]
import { framesTimed, launchBrowser, openPage, serveFolder, waitInPage } from './web_page.mjs';

const [site, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 30);
const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser, server.origin);
  await page.keyboard.press('Space');
  await waitInPage(page, () => window.demoState.running, 60000, 'the demo to start');
  const started = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const elapsed = (Date.now() - started) / 1000;
  const { times, blocks, rate, size } = await page.evaluate(() => {
    const n = Module._DemoFramesTimed();
    const times = [];
    for (let i = Math.max(0, n - 8192); i < n; i++) times.push(Module._DemoFrameMs(i));
    const audio = Module.SDL2 && Module.SDL2.audio;
    return { times, blocks: window.soundBlocks, rate: Module.SDL2.audioContext.sampleRate,
             size: audio && audio.scriptProcessorNode ? audio.scriptProcessorNode.bufferSize : 0 };
  });
  const report = (label, list) => {
    const sorted = [...list].sort((a, b) => a - b);
    const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
    const mean = list.reduce((a, b) => a + b, 0) / list.length;
    console.log(`${label} ms: mean ${mean.toFixed(2)}  p50 ${at(50).toFixed(2)}  p95 ${at(95).toFixed(2)}  ` +
                `p99 ${at(99).toFixed(2)}  max ${sorted[sorted.length - 1].toFixed(2)}`);
  };
  console.log(`frames: ${times.length} in ${elapsed.toFixed(1)} s (${(times.length / elapsed).toFixed(1)}/s)`);
  report('frame callback', times);
  // The background comes into focus over the first seconds: the blur's frames.
  report('first 180 frames (the blur)', times.slice(0, 180));
  if (size > 0) {
    const wanted = (elapsed * rate) / size;
    console.log(`sound blocks mixed: ${blocks} of about ${wanted.toFixed(0)} the time asked for (${size} frames each)`);
  }
  console.log(`frames checked at ${await framesTimed(page)}`);
} finally {
  await browser.close();
  server.close();
}

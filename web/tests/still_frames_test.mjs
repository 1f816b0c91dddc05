// The page draws the same frames as the desktop program: with ?still=T the
// canvas equals `demo-capture frame T` pixel for pixel, at times across the
// timeline (the background coming into focus, the animation, a late chat page).
//   node still_frames_test.mjs <site folder> <demo-capture> <runnable folder>
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { check, framesTimed, launchBrowser, openPage, runTest, serveFolder, waitInPage } from './web_page.mjs';

const [site, capture, runFolder] = process.argv.slice(2);
const Times = [1000, 4600, 20000, 250000];
const Width = 640;
const Height = 480;

function capturedFrame(time) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'still-')), 'frame.raw');
  execFileSync(capture, ['frame', String(time), file], { cwd: runFolder, stdio: ['ignore', 'ignore', 'inherit'] });
  const bytes = fs.readFileSync(file);
  fs.rmSync(path.dirname(file), { recursive: true });
  return bytes;
}

runTest('still frames', async () => {
  const server = await serveFolder(site);
  const browser = await launchBrowser();
  try {
    for (const time of Times) {
      const { page, errors } = await openPage(browser, server.origin, `?still=${time}`);
      await waitInPage(page, () => window.Module && Module._DemoFramesTimed && Module._DemoFramesTimed() >= 3, 30000,
                       `frames at ${time}`);
      const shot = PNG.sync.read(await page.screenshot({ clip: { x: 0, y: 0, width: Width, height: Height } }));
      const expected = capturedFrame(time);
      let differing = 0;
      let first = null;
      for (let i = 0; i < Width * Height; i++) {
        const word = expected.readUInt32LE(4 * i);
        const same = shot.data[4 * i] === ((word >> 16) & 255) && shot.data[4 * i + 1] === ((word >> 8) & 255) &&
                     shot.data[4 * i + 2] === (word & 255);
        if (!same) {
          differing++;
          if (first === null) first = `(${i % Width}, ${Math.floor(i / Width)})`;
        }
      }
      check(differing === 0, `at DemoTime ${time}, ${differing} pixels differ from demo-capture, first at ${first}`);
      check(errors.length === 0, `at DemoTime ${time} the page reported: ${errors.join(' | ')}`);
      check((await framesTimed(page)) >= 3, 'no frames');
      await page.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
});

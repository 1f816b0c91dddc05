// The page as a viewer meets it: it waits for a gesture, then the demo plays
// with sound and its frames advance; Escape ends it, the music fading out, and
// the page offers to play again. Nothing is asked of any address outside the
// page's own folder.
//   node play_and_end_test.mjs <site folder>
import { check, framesTimed, launchBrowser, openPage, runTest, serveFolder, waitInPage } from './web_page.mjs';

const [site] = process.argv.slice(2);

runTest('play and end', async () => {
  const server = await serveFolder(site);
  const browser = await launchBrowser();
  try {
    const { page, requests, errors } = await openPage(browser, server.origin);
    check(await page.$eval('#start', (e) => !e.hidden), 'no "Click or press a key to start" before a gesture');
    await new Promise((r) => setTimeout(r, 500));
    check((await framesTimed(page)) === 0, 'frames ran before any gesture');

    await page.keyboard.press('Space');
    await waitInPage(page, () => window.demoState.running, 30000, 'the demo to start');
    await waitInPage(page, () => window.Module._DemoFramesTimed() >= 30, 30000, 'frames to run');
    const before = await framesTimed(page);
    await new Promise((r) => setTimeout(r, 1000));
    check((await framesTimed(page)) > before, 'the frames do not advance');
    const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(audio === 'running', `the audio context is ${audio}, not running`);
    await waitInPage(page, () => window.soundPeak > 0.01, 10000, 'sound that is not silent');

    await page.keyboard.press('Escape');
    await waitInPage(page, () => window.demoState.ended, 10000, 'the demo to end after Escape');
    check(await page.$eval('#ended', (e) => !e.hidden), 'no offer to play again');
    check(await page.$('#again'), 'no play-again button');

    const outside = requests.filter((url) => !url.startsWith(server.origin + '/'));
    check(outside.length === 0, `requests outside the page's folder: ${outside.join(' ')}`);
    check(errors.length === 0, `the page reported: ${errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
});

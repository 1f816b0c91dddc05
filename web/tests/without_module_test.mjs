// A package without modi.xm: the page shows "Can't play the file" and no frame
// runs. The site is copied and its data packed again without the module.
//   node without_module_test.mjs <site folder> <file_packager> <assets folder>
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, framesTimed, launchBrowser, openPage, runTest, serveFolder, waitInPage } from './web_page.mjs';

const [site, packager, assets] = process.argv.slice(2);

runTest('without modi.xm', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'site-'));
  for (const name of ['index.html', 'demo.js', 'demo.wasm']) fs.copyFileSync(path.join(site, name), path.join(copy, name));
  execFileSync(packager, [path.join(copy, 'demo.data'), '--preload', `${path.join(assets, 'data')}@data`,
                          `--js-output=${path.join(copy, 'demo-data.js')}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  const server = await serveFolder(copy);
  const browser = await launchBrowser();
  try {
    const { page } = await openPage(browser, server.origin);
    await page.keyboard.press('Space');
    await waitInPage(page, () => window.demoState.message !== null, 30000, 'a message');
    const message = await page.$eval('#message', (e) => e.textContent);
    check(message === "Can't play the file", `the page says "${message}"`);
    check(await page.$eval('#error', (e) => !e.hidden), 'the message is not shown');
    await new Promise((r) => setTimeout(r, 500));
    check((await framesTimed(page)) === 0, 'frames ran without the music');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(copy, { recursive: true });
  }
});

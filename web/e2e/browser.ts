// Debian's Chromium through playwright-core, with the flags this closed network needs.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll } from 'vitest';

export const baseUrl = process.env.E2E_BASE_URL ?? 'http://127.0.0.1:8787';
// Every read is pinned to one instant so screens and screenshots are reproducible.
export const pinnedAt = '2026-12-15T15:00:00Z';
export const screenshotDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../artifacts/screenshots');

export function launch(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

export function todayUrl(town: string): string {
  return `${baseUrl}/?town=${town}&at=${encodeURIComponent(pinnedAt)}`;
}

export async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`), fullPage: true });
}

/** A gate a route handler waits on, so a test can look at the page before the answer arrives. */
export function gate(): { wait: Promise<void>; open: () => void } {
  let open = () => {};
  const wait = new Promise<void>((done) => {
    open = done;
  });
  return { wait, open };
}

export const aiStandinUrl = process.env.E2E_AI_STANDIN_URL ?? '';

export function pinnedUrl(path: string): string {
  const url = new URL(path, baseUrl);
  url.searchParams.set('at', pinnedAt);
  return url.toString();
}

/** One browser per flow file and a fresh context per case: `open` gives a page of that size. The
 * offline worker is blocked, or it would answer the page's requests itself, out of reach of
 * page.route. */
export function usePages(): { open: (width: number, height?: number) => Promise<Page> } {
  let browser: Browser | undefined;
  let context: BrowserContext | undefined;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(async () => {
    await browser?.close();
  });
  afterEach(async () => {
    await context?.close();
    context = undefined;
  });
  return {
    open: async (width, height = 900) => {
      if (!browser) throw new Error('the browser has not started');
      context = await browser.newContext({ viewport: { width, height }, serviceWorkers: 'block' });
      return context.newPage();
    },
  };
}

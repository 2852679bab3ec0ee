// Debian's Chromium through playwright-core, with the flags this closed network needs.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';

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

import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { baseUrl, todayUrl, usePages } from './browser';

const { open } = usePages();

const focused = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    return { tag: el?.tagName ?? '', text: (el?.innerText ?? '').trim(), id: el?.id ?? '', cls: el?.className ?? '' };
  });

// Focus moves in an effect after the render; wait for it rather than race it.
const focusReaches = (page: Page, selector: string) =>
  page.waitForFunction((css) => document.activeElement?.matches(css) === true, selector);

describe('routes', () => {
  it.each([
    ['/find', 'Find', 'the Find'],
    ['/spot?id=big-pass-south-jetty', 'Spot', 'the Find'],
    ['/season', 'Season', 'the More'],
    ['/compare', 'Compare', 'the Compare'],
    ['/welcome', 'Welcome', 'no'],
  ])('%s stands in for the %s screen with %s entry lit', async (path, name, lit) => {
    const page = await open(1200);
    const response = await page.goto(`${baseUrl}${path}`);
    expect(response?.status()).toBe(200);
    expect(await page.locator('h1').innerText()).toBe(name);
    expect(await page.locator('main').innerText()).toContain('This screen is not available yet.');
    // It is not the Today screen again.
    expect(await page.locator('.hero, .splash').count()).toBe(0);
    const current = page.locator('nav a[aria-current="page"]');
    expect(await current.count()).toBe(lit === 'no' ? 0 : 1);
    if (lit !== 'no') expect(await current.innerText()).toMatch(new RegExp(lit.replace('the ', ''), 'i'));
  });

  it('answers an unknown address with the not-found page and a 404', async () => {
    const page = await open(390, 844);
    const response = await page.goto(`${baseUrl}/no-such-screen`);
    expect(response?.status()).toBe(404);
    expect(await page.title()).toBe('404: This page could not be found.');
    expect(await page.locator('nav a').count()).toBeGreaterThan(0);
    expect(await page.locator('.hero, .splash').count()).toBe(0);
  });

  it('leads from Today\'s links to the screens they name', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.locator('a', { hasText: 'Full tides →' }).click();
    await page.waitForURL('**/tides');
    expect(await page.locator('h1').innerText()).toBe('Tides');
  });
});

describe('keyboard', () => {
  it('meets the skip link first, then the navigation, and the skip link lands in the content', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.keyboard.press('Tab');
    expect(await focused(page)).toMatchObject({ tag: 'A', text: 'Skip to content' });
    // On a wide window the navigation bar is drawn first, and it comes first.
    await page.keyboard.press('Tab');
    expect((await focused(page)).text).toMatch(/today/i);
    const labels: string[] = [];
    for (let i = 1; i < 10; i += 1) {
      await page.keyboard.press('Tab');
      labels.push((await focused(page)).text);
    }
    expect(labels.map((l) => l.toLowerCase())).toEqual([
      'find',
      'forecast',
      'planner',
      'compare',
      'journal',
      'logbook',
      'log',
      'regs',
      'more',
    ]);

    // Back over the ten entries to the skip link.
    for (let i = 0; i < 10; i += 1) await page.keyboard.press('Shift+Tab');
    expect((await focused(page)).text).toBe('Skip to content');
    await page.keyboard.press('Enter');
    expect((await focused(page)).id).toBe('content');
    // The next stop is inside the screen, past the navigation.
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.getElementById('content')!.contains(document.activeElement))).toBe(true);
  });

  it('picks a town with the keyboard alone and comes back to "Change"', async () => {
    const page = await open(390, 844);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    const change = page.locator('.town-current');
    await change.focus();
    await page.keyboard.press('Enter');
    await focusReaches(page, 'input.town-search');
    await page.keyboard.type('key');
    await page.locator('.town-option', { hasText: 'Key West' }).waitFor();

    // Escape closes the list and hands the keyboard back to "Change".
    await page.keyboard.press('Escape');
    expect(await page.locator('.town-panel').count()).toBe(0);
    await focusReaches(page, '.town-current');

    await page.keyboard.press('Enter');
    await focusReaches(page, 'input.town-search');
    // Wait for the answer to the whole text, so the list no longer changes under the keyboard.
    const searched = page.waitForResponse((r) => new URL(r.url()).searchParams.get('q') === 'key w');
    await page.keyboard.type('key w');
    await searched;
    await page.locator('.town-option', { hasText: 'Key West' }).waitFor();
    await page.keyboard.press('ArrowDown');
    expect((await focused(page)).text).toContain('Key West');
    await page.keyboard.press('Enter');
    await page.locator('.town-name', { hasText: 'Key West' }).waitFor();
    await page.locator('.hero').waitFor();
    await focusReaches(page, '.town-current');
    expect(new URL(page.url()).searchParams.get('town')).toBe('key-west');
  });

  it('says when no town matches and walks the list with the arrow keys', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.locator('.town-current').click();
    await page.locator('.town-search').fill('zzzz');
    await page.locator('.town-empty', { hasText: 'No towns match' }).waitFor();
    await page.locator('.town-search').fill('beach');
    await page.locator('.town-option').first().waitFor();
    const names = await page.locator('.town-option').allInnerTexts();
    await page.locator('.town-search').press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    expect((await focused(page)).text).toBe(names[1]!.trim());
    await page.keyboard.press('End');
    expect((await focused(page)).text).toBe(names[names.length - 1]!.trim());
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowUp');
    expect(await focused(page)).toMatchObject({ tag: 'INPUT' });
  });
});

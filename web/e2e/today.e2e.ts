import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { aiStandinUrl, baseUrl, gate, pinnedAt, pinnedUrl, screenshot, todayUrl, usePages } from './browser';

const { open } = usePages();

const texts = (page: Page, selector: string) => page.locator(selector).allInnerTexts();

// The page must never be wider than the window: nothing overflows sideways.
const overflow = (page: Page) =>
  page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);

describe('Today', () => {
  it('holds the splash until the read arrives, then lays out every card for Sarasota', async () => {
    const page = await open(1200);
    const held = gate();
    const asked: URL[] = [];
    await page.route('**/engine/read/dashboard**', async (route) => {
      asked.push(new URL(route.request().url()));
      await held.wait;
      await route.continue();
    });
    await page.goto(todayUrl('sarasota'));
    await page.locator('.splash').waitFor();
    expect(await page.locator('.splash-name').textContent()).toBe('Tarrowind');
    // The tag line steps on to its last words and stays there while the read is held back.
    await page.locator('.splash-line', { hasText: 'Locking on...' }).waitFor();
    expect(await page.locator('.hero').count()).toBe(0);

    held.open();
    await page.locator('.hero').waitFor();
    expect(await page.locator('.splash').count()).toBe(0);
    expect(asked[0]?.searchParams.get('town')).toBe('sarasota');
    expect(asked[0]?.searchParams.get('at')).toBe(pinnedAt);

    expect(await page.locator('.town-name').innerText()).toBe('Sarasota');
    expect(await page.locator('.eyebrow').innerText()).toMatch(/today on the water/i);
    expect(await texts(page, '.tile-label')).toEqual(
      expect.arrayContaining(['WATER', 'TIDE', 'MOON', 'BAROMETER', 'WIND', 'RED TIDE']),
    );
    const cards = (await texts(page, '.card-title')).map((t) => t.toLowerCase());
    for (const title of ['where to go now', 'best windows today', 'tide and light', "today's targets"]) {
      expect(cards).toContain(title);
    }
    // Every live source is unreachable in this run, so the engine answered from its samples.
    expect(await page.locator('.sample-note').innerText()).toBe('Offline: showing sample conditions');
    expect(await page.locator('.tide-chart svg path.tide-line').count()).toBe(1);
    expect(await page.locator('a[href="/season"]').innerText()).toContain('Season guide: when each species fires');

    await screenshot(page, 'today-sarasota-1200');
    await page.setViewportSize({ width: 390, height: 844 });
    expect(await overflow(page)).toBe(0);
    await screenshot(page, 'today-sarasota-390');
  });

  it('reads a Keys town with its flow lane, and a day chip switches the windows', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('key-west'));
    await page.locator('.hero').waitFor();
    expect(await page.locator('.town-name').innerText()).toBe('Key West');
    expect(await page.locator('.tide-lane-run').count()).toBeGreaterThan(0);
    expect(await page.locator('.flow-key').innerText()).toMatch(/flood.*ebb.*slack/s);

    const chips = page.locator('.day-chip');
    expect(await chips.allInnerTexts()).toEqual(expect.arrayContaining(['Today', 'Tomorrow']));
    await chips.nth(1).click();
    expect(await page.locator('.windows .card-title').innerText()).toMatch(/best windows ahead/i);
    expect(await page.locator('.sight-line').count()).toBe(0);

    await screenshot(page, 'today-key-west-1200');
    await page.setViewportSize({ width: 390, height: 844 });
    expect(await overflow(page)).toBe(0);
    await screenshot(page, 'today-key-west-390');
  });

  it('puts "License expired" on the banner when one licence ran out yesterday and another expires soon', async () => {
    const page = await open(390, 844);
    const wallet = {
      holder: 'Synthetic Holder',
      customer_id: 'synthetic-1',
      items: [
        { id: 'soon', name: 'Synthetic permit', term: '1 year', to: '2026-12-20' },
        { id: 'gone', name: 'Synthetic licence', term: '1 year', to: '2026-12-14' },
      ],
    };
    await page.context().addInitScript((text) => localStorage.setItem('pelora.licenses', text), JSON.stringify(wallet));
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    const banner = page.locator('a.banner[href="/license"]');
    expect(await banner.getAttribute('role')).toBe('alert');
    expect(await banner.locator('.banner-label').textContent()).toBe('License expired');
    const text = (await banner.locator('.banner-text').textContent()) ?? '';
    expect(text.indexOf('Synthetic licence expired 1 day ago.')).toBe(0);
    expect(text).toContain('Synthetic permit runs out in 5 days (2026-12-20).');
  });

  it('shows the tide phase and no flow key for a town without a current station, in Central time', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('destin'));
    await page.locator('.hero').waitFor();
    const tide = page.locator('.tile', { hasText: /^tide/i });
    expect(await tide.locator('.tile-value').textContent()).toMatch(/^(incoming|outgoing|high-slack|low-slack)$/);
    expect(await page.locator('.flow-key').count()).toBe(0);
    expect(await page.locator('.tide-lane').count()).toBe(0);
    // 15:00 UTC is 9 AM on the Central clock west of 85° W.
    expect(await page.locator('.clock').textContent()).toBe('09:00 AM');
  });

  it.each([
    [1023, 'bottom', false],
    [1024, 'top', true],
  ])('at %i px the navigation bar sits at the %s with wide entries shown: %s', async (width, edge, wide) => {
    const page = await open(width, 800);
    await page.goto(todayUrl('sarasota'));
    await page.locator('nav').waitFor();
    const box = await page.locator('nav').boundingBox();
    expect(box).not.toBeNull();
    if (edge === 'top') expect(box!.y).toBe(0);
    else expect(Math.round(box!.y + box!.height)).toBe(800);
    for (const label of ['Planner', 'Compare', 'Journal', 'Logbook']) {
      expect(await page.locator('nav a', { hasText: label }).isVisible()).toBe(wide);
    }
    expect(await page.locator('nav a', { hasText: 'Today' }).getAttribute('aria-current')).toBe('page');
  });

  it('searches towns through the engine and reads the picked one', async () => {
    const page = await open(390, 844);
    const asked: string[] = [];
    page.on('request', (r) => {
      if (r.url().includes('/engine/read/dashboard')) asked.push(new URL(r.url()).searchParams.get('town') ?? '');
    });
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.locator('.town-current').click();
    await page.locator('.town-search').fill('naples');
    const option = page.locator('.town-option', { hasText: 'Naples' });
    await option.first().waitFor();
    await option.first().click();
    await page.locator('.town-name', { hasText: 'Naples' }).waitFor();
    await page.locator('.hero').waitFor();
    expect(asked).toContain('naples');
  });

  it('shows the offline banner while the network is off and hides it when it returns', async () => {
    const page = await open(1200);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    const banner = page.locator('.offline-banner');
    expect(await banner.count()).toBe(0);
    await page.context().setOffline(true);
    await banner.waitFor();
    expect(await banner.innerText()).toContain('Offline. Showing your last saved data.');
    await page.context().setOffline(false);
    await banner.waitFor({ state: 'detached' });
    // The read stays on screen through the outage.
    expect(await page.locator('.hero').count()).toBe(1);
  });

  it.each([
    ['the address', (page: Page) => page.goto(todayUrl('key-west'))],
    [
      'the stored choice',
      async (page: Page) => {
        await page.context().addInitScript(() => localStorage.setItem('pelora.town', 'key-west'));
        await page.goto(pinnedUrl('/'));
      },
    ],
  ])('reads the town named by %s first, with no read of the default town', async (_, go) => {
    const page = await open(1200);
    const asked: string[] = [];
    page.on('request', (r) => {
      if (r.url().includes('/engine/read/dashboard')) asked.push(new URL(r.url()).searchParams.get('town') ?? '');
    });
    await go(page);
    await page.locator('.hero').waitFor();
    expect(await page.locator('.town-name').innerText()).toBe('Key West');
    // The minute reload may ask again; never for another town, and never first.
    expect(asked[0]).toBe('key-west');
    expect(asked.filter((town) => town !== 'key-west')).toEqual([]);
  });

  it('says so and offers the picker when a town never opened cannot be read, instead of an endless splash', async () => {
    const page = await open(390, 844);
    await page.route('**/engine/read/dashboard**', (route) => route.abort('internetdisconnected'));
    await page.goto(todayUrl('key-largo'));
    const message = page.locator('.no-read');
    await message.waitFor();
    expect(await message.innerText()).toContain('Conditions for Key Largo could not be loaded.');
    expect(await page.locator('.splash').count()).toBe(0);

    await page.context().setOffline(true);
    await page.locator('.no-read', { hasText: 'this device is offline and has not opened Key Largo before' }).waitFor();
    await page.locator('.offline-banner').waitFor();
    await screenshot(page, 'today-offline-first-visit-390');
    // The picker still lists every town from the list loaded at the start.
    await page.locator('.town-current').click();
    await page.locator('.town-option').first().waitFor();
    expect(await page.locator('.town-option').count()).toBeGreaterThan(100);
  });

  it('writes the AI briefing from the picked town\'s facts', async () => {
    const page = await open(1200);
    const posted: URL[] = [];
    page.on('request', (r) => {
      if (r.url().includes('/api/ai-briefing')) posted.push(new URL(r.url()));
    });
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.locator('.town-current').click();
    await page.locator('.town-search').fill('key west');
    await page.locator('.town-option', { hasText: 'Key West' }).first().click();
    await page.locator('.town-name', { hasText: 'Key West' }).waitFor();
    await page.locator('.hero').waitFor();

    await page.locator('.ai-button', { hasText: 'Generate AI briefing' }).click();
    await page.locator('.ai-narrative', { hasText: 'Synthetic briefing from the local stand-in.' }).waitFor();
    expect(posted).toHaveLength(1);
    expect(posted[0]!.searchParams.get('town')).toBe('key-west');
    expect(posted[0]!.searchParams.get('at')).toBe(pinnedAt);

    // What went upstream is Key West's facts, exactly as its read carries them.
    const recorded = (await (await fetch(`${aiStandinUrl}/recorded`)).json()) as { body: string }[];
    const sent = JSON.parse(JSON.parse(recorded[recorded.length - 1]!.body).messages[0].content);
    const keyWest = await (await fetch(`${baseUrl}/engine/read/dashboard?town=key-west&at=${encodeURIComponent(pinnedAt)}`)).json();
    const sarasota = await (await fetch(`${baseUrl}/engine/read/dashboard?town=sarasota&at=${encodeURIComponent(pinnedAt)}`)).json();
    expect(sent).toEqual(keyWest.aiFacts);
    expect(sent).not.toEqual(sarasota.aiFacts);
  });
});


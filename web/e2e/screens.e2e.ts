// The Tides, Forecast and Planner screens in a browser, every live source closed and every read
// pinned to one instant.
import { execFileSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { baseUrl, pinnedAt, screenshot, usePages } from './browser';

const engine = resolve(dirname(fileURLToPath(import.meta.url)), '../../build/tarrowind-engine');
// A town with a current station (Sarasota) and one without (Naples).
const WITHOUT_CURRENTS = 'naples';

const { open } = usePages();

const screenUrl = (route: string, town: string) => `${baseUrl}${route}?town=${town}&at=${encodeURIComponent(pinnedAt)}`;
const texts = (page: Page, selector: string) => page.locator(selector).allInnerTexts();
// SVG text has no inner text of its own.
const svgTexts = (page: Page, selector: string) => page.locator(selector).allTextContents();
const overflow = (page: Page) =>
  page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);

async function shoot(page: Page, name: string) {
  await screenshot(page, `${name}-1200`);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(100); // the charts measure their cards again
  expect(await overflow(page)).toBe(0);
  await screenshot(page, `${name}-390`);
}

/** The highs and lows of a date as the command line prints them: [kind, "12:40 AM", "1.56"]. */
function commandLineTides(town: string, date: string): [string, string, string][] {
  const out = execFileSync(engine, ['tides', '--town', town, '--date', date], { encoding: 'utf8' });
  return [...out.matchAll(/^(High|Low)\s+(\d{1,2}:\d\d [AP]M)\s+(-?[\d.]+) ft/gm)].map((m) => [m[1]!, m[2]!, m[3]!]);
}

describe('Tides', () => {
  it('lays out the week, the day chart with its flow lane and the now marker at the pinned minute', async () => {
    const page = await open(1200);
    await page.goto(screenUrl('/tides', 'sarasota'));
    await page.locator('.tide-day-chart svg').waitFor();

    expect(await page.locator('h1').innerText()).toBe('Tides');
    expect(await page.locator('.town-name').innerText()).toBe('Sarasota');
    expect(await page.locator('.week-day').count()).toBe(7);
    expect(await page.locator('.week-day.active .week-day-number').innerText()).toBe('15');
    expect(await page.locator('.tide-day-title').innerText()).toBe('Tuesday, Dec 15');
    const status = await page.locator('.tide-day-status').innerText();
    expect(status).toMatch(/^Now -?\d+\.\d ft, (rising|falling)$/);

    const chart = page.locator('.tide-day-chart svg');
    expect(await chart.getAttribute('aria-label')).toBe(
      'Full-day tide curve with sun, moon and solunar overlays, and the tidal current shown as flood and ebb runs below the axis',
    );
    expect(await page.locator('.day-lane-run').count()).toBeGreaterThan(0);
    expect(await texts(page, '.legend li')).toEqual(
      expect.arrayContaining(['High', 'Low', 'Solunar feeding', 'Night', 'Now', 'Flood', 'Ebb', 'Slack']),
    );
    expect(await page.locator('.tide-day p.muted').innerText()).toMatch(/^Current from off Golden Gate Point, \d+\.\d mi\./);

    // 15:00 UTC is 10:00 AM in Sarasota: ten twenty-fourths across the plot from x 46 to W - 18.
    const width = Number(await chart.getAttribute('width'));
    const nowX = Number(await page.locator('.day-now line').getAttribute('x1'));
    expect(nowX).toBeCloseTo(46 + ((width - 64) * 10) / 24, 1);
    const nowLabel = await page.locator('.day-now text').textContent();
    expect(nowLabel).toBe(`${status.split(' ')[1]} ft ${status.endsWith('rising') ? '▲' : '▼'}`);

    expect(await texts(page, '.card-title')).toEqual(expect.arrayContaining(['SUN & LIGHT', 'MOON & SOLUNAR', 'TIDE WEEK']));
    expect(await page.locator('.week-table tbody tr').count()).toBe(7);
    expect(await page.locator('.tide-week p').innerText()).toBe(
      'Station: Sarasota. Times in local (ET). Bundled NOAA tide predictions; verify before relying on them.',
    );

    // Another day of the week: its counts instead of the now line, and no now marker.
    await page.locator('.week-table .row-pick').nth(1).click();
    await page.locator('.tide-day-title', { hasText: 'Wednesday, Dec 16' }).waitFor();
    expect(await page.locator('.tide-day-status').innerText()).toMatch(/^\d highs, \d lows$/);
    expect(await page.locator('.day-now').count()).toBe(0);
    expect(await page.locator('.week-table tr.selected .row-pick').innerText()).toBe('Wed, Dec 16');

    await page.locator('.week-day').first().click();
    await page.locator('.day-now').waitFor();
    await shoot(page, 'tides-sarasota');
    // On a narrow screen the hour ticks are every six hours and the lane prints no speeds.
    await page.locator('.day-hour').first().waitFor();
    expect(await svgTexts(page, '.day-hour text')).toEqual(['12a', '6a', '12p', '6p', '12a']);
    expect(await page.locator('.day-lane-peak').count()).toBe(0);
  });

  it('shows a date in 2029 with the highs and lows the command line gives', async () => {
    const page = await open(1200);
    await page.goto(screenUrl('/tides', 'sarasota'));
    await page.locator('.tide-day-chart svg').waitFor();
    await page.locator('.date-pick input').fill('2029-03-14');
    await page.locator('.tide-day-title', { hasText: 'Wednesday, Mar 14' }).waitFor();

    const expected = commandLineTides('sarasota', '2029-03-14');
    expect(expected.length).toBeGreaterThanOrEqual(2);
    const summary = (await page.locator('.tide-day-chart p.visually-hidden').textContent()) ?? '';
    for (const [kind, time, height] of expected) {
      expect(summary).toContain(`${kind} ${time}, ${Number(height).toFixed(1)} ft`);
    }
    const chartTimes = await svgTexts(page, '.day-extreme-time');
    expect(chartTimes).toEqual(expected.map(([, time]) => time.replace(/ ([AP])M$/, (_, p: string) => p.toLowerCase())));
    const highs = expected.filter(([k]) => k === 'High').length;
    expect(await page.locator('.tide-day-status').innerText()).toBe(`${highs} highs, ${expected.length - highs} lows`);
    expect(await page.locator('.day-now').count()).toBe(0);
    // The day beyond the current span still carries its flow from the station's table.
    expect(await page.locator('.day-lane-run').count()).toBeGreaterThan(0);
  });

  it('draws no flow lane for a town without a current station', async () => {
    const page = await open(1200);
    await page.goto(screenUrl('/tides', WITHOUT_CURRENTS));
    await page.locator('.tide-day-chart svg').waitFor();
    expect(await page.locator('.tide-day-chart svg').getAttribute('aria-label')).toBe(
      'Full-day tide curve with sun, moon and solunar overlays',
    );
    expect(await page.locator('.day-lane').count()).toBe(0);
    expect(await texts(page, '.legend li')).not.toContain('Flood');
    expect(await page.locator('.day-now').count()).toBe(1);
    await shoot(page, `tides-${WITHOUT_CURRENTS}`);
  });
});

describe('Forecast', () => {
  it.each([
    // town, whether its spots give a week plan
    ['sarasota', true],
    [WITHOUT_CURRENTS, false],
  ])('for %s says the forecast needs a connection and shows the week plan when there is one', async (town, planned) => {
    const page = await open(1200);
    await page.goto(screenUrl('/forecast', town));
    await page.locator('.card-title', { hasText: /forecast unavailable/i }).waitFor();
    expect(await page.locator('h1').innerText()).toBe('Forecast');
    expect(await page.getByText('The forecast needs a connection.', { exact: false }).count()).toBe(1);
    if (!planned) {
      // The plan is read beside the forecast; give it its time before saying it is absent.
      await page.waitForLoadState('networkidle');
      expect(await page.locator('.week-plan').count()).toBe(0);
      await shoot(page, `forecast-${town}`);
      return;
    }
    await page.locator('.week-plan').waitFor();
    expect(await page.locator('.plan-day').count()).toBe(7);
    expect(await page.locator('.plan-spot a').first().getAttribute('href')).toMatch(/^\/spot\?id=/);

    const toggle = page.locator('.plan-day .link-button').first();
    if ((await toggle.count()) > 0) {
      expect(await toggle.innerText()).toBe('Dissect the site');
      await toggle.click();
      expect(await toggle.innerText()).toBe('Hide the site');
      expect(await page.locator('.dissection').count()).toBe(1);
    }
    await shoot(page, `forecast-${town}`);
  });

  it('draws the bite outlook from a forecast read and reads out a point under the pointer', async () => {
    const page = await open(1200);
    // A synthetic forecast read: every source is closed in this run, so the outlook needs one.
    const t0 = Date.parse(pinnedAt) - 3_600_000;
    const at = (h: number) => new Date(t0 + h * 3_600_000).toISOString();
    const timeline = Array.from({ length: 80 }, (_, h) => ({
      time: at(h),
      score: [2, 3, 4, 5, 4, 3][h % 6],
      tide_height_ft: 1 + Math.sin(h / 2),
      tide_phase: h % 2 ? 'incoming' : 'high-slack',
      wind_dir: 'ne',
      wind_mph: 8,
      solunar: h % 6 === 3 ? 'major' : 'none',
    }));
    const day = (date: string, wind: number, waves: number, level: string, label: string) => ({
      date,
      weather_code: 2,
      temp_max_f: 74,
      temp_min_f: 60,
      wind_max_mph: wind,
      wave_max_ft: waves,
      precip_pct: 10,
      run: { level, label, note: 'synthetic' },
    });
    const synthetic = {
      daily: [day('2026-12-15', 10, 1.2, 'good', 'Good to run'), day('2026-12-16', 20, 3.5, 'rough', 'Rough')],
      timeline,
      windows: [
        { start: at(2), end: at(5), peakScore: 5 },
        { start: at(26), end: at(29), peakScore: 3 },
      ],
      patternSig: { tide: 'incoming', solunar: 'major' },
      patternWindows: [
        { start: at(2), end: at(5), peakScore: 5 },
        { start: at(50), end: at(52), peakScore: 4 },
      ],
      currentTurnsByDate: {},
    };
    await page.route('**/engine/read/forecast**', (route) => route.fulfill({ json: synthetic }));
    await page.goto(screenUrl('/forecast', 'sarasota'));
    const chart = page.locator('.bite-outlook svg');
    await chart.waitFor();
    expect(await chart.getAttribute('aria-label')).toBe('Hourly bite outlook with tide and feeding windows');
    expect(await page.locator('.bite-window').count()).toBe(2);
    // Only the peak-5 window carries its start time (two hours after 9 AM in Sarasota).
    expect(await svgTexts(page, '.bite-window-start')).toEqual(['11 AM']);
    expect(await page.locator('.calmest').innerText()).toBe('Calmest run: Tue (10 mph, 1.2 ft)');
    expect(await page.locator('.card-title', { hasText: /feeding windows ahead \(2\)/i }).count()).toBe(1);
    expect(await page.locator('.pattern-setup').innerText()).toBe('incoming tide, major solunar');

    // The drawing is as wide as its card, so x 30 is the plot's left edge: the first hour.
    await chart.hover({ position: { x: 30, y: 60 } });
    expect(await page.locator('.bite-banner').innerText()).toBe('Tue 9:00 AM · bite 2/5 · tide 1.0 ft');
    await shoot(page, 'forecast-outlook');
  });
});

describe('Planner', () => {
  it.each(['sarasota', WITHOUT_CURRENTS])('for %s lays out a card for each tide-week day', async (town) => {
    const page = await open(1200);
    await page.goto(screenUrl('/planner', town));
    await page.locator('.planner-day').first().waitFor();
    expect(await page.locator('h1').innerText()).toBe('Trip Planner');
    expect(await page.locator('.planner-day').count()).toBe(7);
    expect(await page.locator('.planner-day .sparkline').count()).toBe(7);
    // The forecast cannot be fetched here: every day keeps its tides and solunar with the note.
    expect(await page.getByText('Weather forecast does not reach this day yet; tide and solunar still hold.').count()).toBe(7);
    expect(await page.locator('.planner-day').first().locator('.planner-label', { hasText: /^Tide/ }).textContent()).toMatch(
      /^Tide · \d+\.\d ft (spring|neap|average)$/,
    );
    const turns = await page.locator('.planner-label', { hasText: /current turns/i }).count();
    if (town === WITHOUT_CURRENTS) expect(turns).toBe(0);
    else expect(turns).toBeGreaterThan(0);
    await shoot(page, `planner-${town}`);
  });

  it('is reached from the navigation bar, and the tides from the Today screen', async () => {
    const page = await open(1200);
    await page.goto(screenUrl('/forecast', 'sarasota'));
    await page.locator('nav a', { hasText: 'Planner' }).click();
    await page.locator('h1', { hasText: 'Trip Planner' }).waitFor();
    expect(await page.locator('nav a', { hasText: 'Planner' }).getAttribute('aria-current')).toBe('page');
    await page.locator('nav a', { hasText: 'Forecast' }).click();
    await page.locator('h1', { hasText: 'Forecast' }).waitFor();
    await page.goto(screenUrl('/', 'sarasota'));
    await page.locator('a', { hasText: 'Full tides →' }).click();
    await page.locator('h1', { hasText: 'Tides' }).waitFor();
  });
});

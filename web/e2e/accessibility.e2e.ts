import AxeBuilder from '@axe-core/playwright';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { todayUrl, usePages } from './browser';

const { open } = usePages();

// The serious and critical findings, each with the elements it names, so a failure says where.
async function seriousFindings(page: Page): Promise<string[]> {
  const results = await new AxeBuilder({ page }).analyze();
  return results.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('accessibility of Today', () => {
  it.each([
    [1200, 900],
    [390, 844],
  ])('has no serious or critical findings at %i px', async (width, height) => {
    const page = await open(width, height);
    await page.goto(todayUrl('key-west'));
    await page.locator('.hero').waitFor();
    expect(await seriousFindings(page)).toEqual([]);
  });

  it('has none with the town picker open', async () => {
    const page = await open(390, 844);
    await page.goto(todayUrl('sarasota'));
    await page.locator('.hero').waitFor();
    await page.locator('.town-current').click();
    await page.locator('.town-option').first().waitFor();
    expect(await seriousFindings(page)).toEqual([]);
  });

  it('lets the page be zoomed', async () => {
    const page = await open(390, 844);
    await page.goto(todayUrl('sarasota'));
    const viewport = (await page.locator('meta[name="viewport"]').getAttribute('content')) ?? '';
    expect(viewport).not.toMatch(/user-scalable\s*=\s*no|maximum-scale/);
  });
});

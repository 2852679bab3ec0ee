import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from './test-support';
import { addressWithTown, currentTownSlug, hasStoredTown, initialTownSlug, nearestTown, storeTown, type Town } from './town';

// Synthetic points, not real town positions.
const towns: Town[] = [
  { slug: 'alpha', name: 'Alpha', lat: 30, lon: -85, county: 'A', coast: 'panhandle' },
  { slug: 'bravo', name: 'Bravo', lat: 27, lon: -82, county: 'B', coast: 'southwest' },
  { slug: 'charlie', name: 'Charlie', lat: 27, lon: -80, county: 'C', coast: 'atlantic' },
];

describe('nearest town', () => {
  it.each([
    [29.9, -85.1, 'alpha'],
    [27.1, -81.9, 'bravo'],
    [27, -81, 'bravo'], // a tie goes to the earlier town
    [0, 0, 'charlie'], // no distance limit
  ])('%f, %f is nearest %s', (lat, lon, slug) => {
    expect(nearestTown(towns, lat, lon)).toBe(slug);
  });

  it('falls back to the default town for an empty list or unusable input', () => {
    expect(nearestTown([], 27, -82)).toBe('sarasota');
    expect(nearestTown(towns, Number.NaN, -82)).toBe('sarasota');
  });
});

describe('stored town', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it('reports a stored value whatever it holds and starts on the default otherwise', () => {
    expect(hasStoredTown()).toBe(false);
    expect(currentTownSlug()).toBe('sarasota');
    storeTown('not-a-town');
    expect(hasStoredTown()).toBe(true);
    expect(localStorage.getItem('pelora.town')).toBe('not-a-town');
    localStorage.setItem('pelora.town', '');
    expect(hasStoredTown()).toBe(true);
    expect(currentTownSlug()).toBe('sarasota');
  });
});

describe('first town read', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it.each([
    ['', null, 'sarasota'],
    ['', 'naples', 'naples'],
    ['?town=key-west', null, 'key-west'],
    ['?town=key-west&at=2026-12-15T15:00:00Z', 'naples', 'key-west'],
    ['?town=%20', 'naples', 'naples'],
  ])('address %j with stored %j reads %s first', (search, stored, slug) => {
    if (stored) storeTown(stored);
    expect(initialTownSlug(search)).toBe(slug);
  });

  it('names the picked town in the address and keeps the rest of it', () => {
    expect(addressWithTown('http://host/?town=sarasota&at=2026-12-15T15%3A00%3A00Z#x', 'key-west')).toBe(
      '/?town=key-west&at=2026-12-15T15%3A00%3A00Z#x',
    );
    expect(addressWithTown('http://host/', 'naples')).toBe('/?town=naples');
  });
});

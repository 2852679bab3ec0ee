// The device side of the town choice: the stored slug, the one-time position request, and the
// nearest town to a fix (the engine has the catalogue; the page fetches it once for this).
import { useEffect, useState } from 'preact/hooks';
import { fetchCatalogue, pagePins } from './engine';
import { hasKey, readText, storageKeys, writeText } from './storage';

export interface Town {
  slug: string;
  name: string;
  lat: number;
  lon: number;
  county: string;
  coast: string;
  zone?: string; // the IANA zone its clocks keep
  tideless?: boolean;
  approximate?: boolean;
}

export interface CoastGroup {
  coast: string;
  label: string;
}

export interface TownCatalogue {
  towns: Town[];
  coasts: CoastGroup[];
}

export const defaultTownSlug = 'sarasota';
export const positionTimeoutMs = 8000;
export const positionMaxAgeMs = 1_800_000;

export function hasStoredTown(): boolean {
  return hasKey(storageKeys.town);
}

export function storeTown(slug: string): void {
  writeText(storageKeys.town, slug);
}

// The stored slug, or the default town. An unknown slug is passed on as it is: the engine and
// `townBySlug` both fall back to the default town for it.
export function currentTownSlug(): string {
  const stored = readText(storageKeys.town);
  return stored && stored.trim() ? stored.trim() : defaultTownSlug;
}

export function townBySlug(towns: readonly Town[], slug: string): Town | undefined {
  return towns.find((town) => town.slug === slug) ?? towns.find((town) => town.slug === defaultTownSlug);
}

export function currentTown(towns: readonly Town[]): Town | undefined {
  return townBySlug(towns, currentTownSlug());
}

// Nearest town by the flat-earth measure with the query latitude's cosine; ties go to the
// earlier town, and anything unusable yields the default town.
export function nearestTown(towns: readonly Town[], lat: number, lon: number): string {
  let best = defaultTownSlug;
  let bestDistance = Infinity;
  const scale = Math.cos((lat * Math.PI) / 180);
  for (const town of towns) {
    const d = Math.hypot(lat - town.lat, (lon - town.lon) * scale);
    if (d < bestDistance) {
      bestDistance = d;
      best = town.slug;
    }
  }
  return best;
}

let allTownsPromise: Promise<TownCatalogue> | undefined;

// The whole ordered town list with the coast headings, fetched once per document.
export function loadTownCatalogue(): Promise<TownCatalogue> {
  allTownsPromise ??= fetchCatalogue<TownCatalogue>('towns', { limit: 1000 }).catch((error: unknown) => {
    allTownsPromise = undefined;
    throw error;
  });
  return allTownsPromise;
}

export function searchTownsRemote(query: string, limit: number, signal?: AbortSignal): Promise<TownCatalogue> {
  return fetchCatalogue<TownCatalogue>('towns', { q: query, limit }, signal);
}

// One position fix, or nothing when the device has no position service or the user refuses.
export function requestPositionOnce(): Promise<{ lat: number; lon: number } | undefined> {
  return new Promise((resolve) => {
    if (typeof navigator === 'undefined' || !navigator.geolocation) {
      resolve(undefined);
      return;
    }
    try {
      navigator.geolocation.getCurrentPosition(
        (position) => resolve({ lat: position.coords.latitude, lon: position.coords.longitude }),
        () => resolve(undefined),
        { timeout: positionTimeoutMs, maximumAge: positionMaxAgeMs },
      );
    } catch {
      resolve(undefined);
    }
  });
}

export interface TownChoice {
  slug: string;
  // A pick in the town picker: shown at once and stored.
  pick(slug: string): void;
}

// The town a screen reads first: one pinned in the page address, else the stored one, else the
// default. Known before the first render, so no read of another town goes out ahead of it.
export function initialTownSlug(search?: string): string {
  return pagePins(search).town ?? currentTownSlug();
}

// The screen's town: starts on the address's or the stored town, and when neither names one asks
// once for a position and moves to the nearest town without storing it.
export function useTownChoice(): TownChoice {
  const [slug, setSlug] = useState(() => initialTownSlug());
  useEffect(() => {
    if (pagePins().town || hasStoredTown()) return undefined;
    let live = true;
    void (async () => {
      const fix = await requestPositionOnce();
      if (!fix || !live) return;
      try {
        const { towns } = await loadTownCatalogue();
        if (live && !hasStoredTown()) setSlug(nearestTown(towns, fix.lat, fix.lon));
      } catch {
        // stay on the default town
      }
    })();
    return () => {
      live = false;
    };
  }, []);
  return {
    slug,
    pick: (next: string) => {
      storeTown(next);
      setSlug(next);
      showTownInAddress(next);
    },
  };
}

// After a pick the address names the town, so a reload or a shared link reads the same one.
export function addressWithTown(href: string, slug: string): string {
  const url = new URL(href);
  url.searchParams.set('town', slug);
  return url.pathname + url.search + url.hash;
}

function showTownInAddress(slug: string): void {
  try {
    history.replaceState(history.state, '', addressWithTown(location.href, slug));
  } catch {
    // an address that cannot change leaves the stored pick to carry the town
  }
}

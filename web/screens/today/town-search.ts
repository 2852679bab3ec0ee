// The town picker's search through the engine's catalogue: ten matches while text is typed, the
// whole list (grouped by coast) when the box is empty.

export interface TownEntry {
  slug: string;
  name: string;
  lat: number;
  lon: number;
  county: string;
  coast: string;
}

export interface TownSearch {
  towns: TownEntry[];
  coasts: { coast: string; label: string }[];
}

export const ALL_TOWNS = 122;
export const TYPED_LIMIT = 10;

export function townSearchUrl(query: string): string {
  const q = query.trim();
  return `/engine/catalogue/towns?q=${encodeURIComponent(q)}&limit=${q ? TYPED_LIMIT : ALL_TOWNS}`;
}

/** The towns under their coast headings, coasts in the catalogue's order, empty coasts left out. */
export function groupByCoast(result: TownSearch): { label: string; towns: TownEntry[] }[] {
  return result.coasts
    .map((c) => ({ label: c.label, towns: result.towns.filter((t) => t.coast === c.coast) }))
    .filter((g) => g.towns.length > 0);
}

export async function searchTowns(query: string, signal?: AbortSignal): Promise<TownSearch> {
  const response = await fetch(townSearchUrl(query), { signal });
  if (!response.ok) throw new Error(`town search answered ${response.status}`);
  return (await response.json()) as TownSearch;
}

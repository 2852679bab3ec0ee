// The town picker's search through the engine's catalogue: ten matches while text is typed, the
// whole list (grouped by coast) when the box is empty.
import { loadTownCatalogue, searchTownsRemote, type Town, type TownCatalogue } from '../lib/town';

export const ALL_TOWNS = 122;
export const TYPED_LIMIT = 10;

export function searchLimit(query: string): number {
  return query.trim() ? TYPED_LIMIT : ALL_TOWNS;
}

/** The towns under their coast headings, coasts in the catalogue's order, empty coasts left out. */
export function groupByCoast(result: TownCatalogue): { label: string; towns: Town[] }[] {
  return result.coasts
    .map((c) => ({ label: c.label, towns: result.towns.filter((t) => t.coast === c.coast) }))
    .filter((g) => g.towns.length > 0);
}

// The empty box shows the whole list the screen loaded at its start, so the picker still lists
// every town when the network is gone.
export function searchTowns(query: string, signal?: AbortSignal): Promise<TownCatalogue> {
  if (!query.trim()) return loadTownCatalogue();
  return searchTownsRemote(query.trim(), searchLimit(query), signal);
}

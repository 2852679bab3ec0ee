import { describe, expect, it } from 'vitest';
import { groupByCoast, searchLimit } from './town-search';

describe('town picker search', () => {
  it.each([
    ['', 122],
    ['   ', 122],
    ['nap', 10],
  ])('query %j asks for %i towns', (query, limit) => expect(searchLimit(query)).toBe(limit));

  it('groups towns under their coasts in the catalogue order and drops empty coasts', () => {
    const town = (slug: string, coast: string) => ({ slug, name: slug, lat: 0, lon: 0, county: 'Synthetic', coast });
    const groups = groupByCoast({
      coasts: [
        { coast: 'panhandle', label: 'Panhandle' },
        { coast: 'big-bend', label: 'Big Bend' },
        { coast: 'keys', label: 'Keys' },
      ],
      towns: [town('a', 'keys'), town('b', 'panhandle'), town('c', 'keys')],
    });
    expect(groups.map((g) => [g.label, g.towns.map((t) => t.slug)])).toEqual([
      ['Panhandle', ['b']],
      ['Keys', ['a', 'c']],
    ]);
  });
});
